// Fixed-capacity list of scene objects kept farthest first; drawn and emptied once a frame.
#pragma once

class SceneObject;

class DrawQueue {
public:
    // Reset, then Allocate(capacity).
    explicit DrawQueue(int capacity);
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // n null slots: 0; -1 for n <= 0 (unchanged); -2 without memory (no slot array, Insert gives -4).
    int Allocate(int n);
    // Deletes the slot array, then Reset.
    void Free();
    // Queues behind every object at least as far: 0; -3 full, -4 no slot array, -5 null object.
    int Insert(SceneObject* object);
    // Puts the object into slot index and shifts the later ones back: 0; -1 for a null object, an
    // index outside 0 to count, a full queue or no slot array.
    int InsertAt(int index, SceneObject* object);
    // Draws the queued objects in order and empties the queue; always 0.
    int DrawAll();

private:
    // No slots, nothing queued; frees nothing (only for a queue without slot array).
    void Reset();

    int capacity;
    int count;
    SceneObject** items;
};
