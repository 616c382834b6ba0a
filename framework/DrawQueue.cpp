/*
 * Collects scene objects sorted by falling camera distance, so that DrawAll paints far ones before
 * near ones. The queue holds plain pointers and doesn't delete the objects, which must live until
 * DrawAll has run.
 */
#include "DrawQueue.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "SceneObject.h"

DrawQueue::DrawQueue(int newCapacity) {
    Reset();
    Allocate(newCapacity);
}

DrawQueue::~DrawQueue() { Free(); }

void DrawQueue::Reset() {
    capacity = 0;
    count = 0;
    items = nullptr;
}

int DrawQueue::Allocate(int n) {
    if (n <= 0) return -1;
    Free();
    // Set before the allocation, so that after a failure Insert passes the capacity test and
    // returns -4.
    capacity = n;
    items = new (std::nothrow) SceneObject*[n];
    if (!items) return -2;
    for (int i = 0; i < n; ++i) items[i] = nullptr;
    return 0;
}

void DrawQueue::Free() {
    delete[] items;
    Reset();
}

int DrawQueue::Insert(SceneObject* object) {
    if (count >= capacity) return -3;
    if (!items) return -4;
    if (!object) return -5;
    const float distance = object->GetCameraDistance();
    // Slots below count hold the queued objects; slot count is the first empty one.
    for (int i = 0; i < count; ++i) {
        // The strict comparison keeps equals in insertion order: adding 5 to 9, 5, 5, 2 puts it at
        // index 3. Queued distances are read afresh on each insertion, so they should not change
        // until the queue is drawn.
        if (distance > items[i]->GetCameraDistance()) return InsertAt(i, object);
    }
    items[count++] = object;
    return 0;
}

int DrawQueue::InsertAt(int index, SceneObject* object) {
    if (!items || !object || index < 0 || index > count || count >= capacity) return -1;
    // The ranges overlap, hence memmove. The full-queue test above guarantees the extra slot at
    // the end.
    std::memmove(items + index + 1, items + index, sizeof(SceneObject*) * static_cast<size_t>(count - index));
    items[index] = object;
    ++count;
    return 0;
}

int DrawQueue::DrawAll() {
    for (int i = 0; i < count; ++i) {
        if (items[i]) {
            items[i]->Draw();
            items[i] = nullptr;
        }
    }
    count = 0;
    return 0;
}
