/*
 * Checks a queue of fixed capacity that draws scene objects from the farthest to the nearest.
 * Insert places an object by its camera distance at that moment, and DrawAll draws the slots in
 * order and leaves the queue empty. The objects log themselves when drawn, so the log shows the
 * order. Insert returns -3 when there is no room and -5 for a null object, while InsertAt and
 * Allocate answer each refusal with -1.
 */
#include "DrawQueue.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "HasPublicReset.h"
#include "SceneObject.h"

namespace {

// Reset frees nothing, so outside Free it would drop the slot array.
static_assert(!HasPublicReset<DrawQueue>::value, "DrawQueue::Reset is reached only through Free");

// Logs its draws; its camera distance is its distance from the origin along x.
class LoggingObject : public SceneObject {
public:
    // The camera has to be set first, because SetDistance measures from it. The log belongs to the
    // fixture and must outlive the object.
    LoggingObject(Camera* camera, std::vector<const LoggingObject*>* log, float distance) : log_(log) {
        SetCamera(camera);
        SetDistance(distance);
    }
    // Moving the object is followed by an update of its distance, the value the queue compares.
    void SetDistance(float distance) {
        SetPosition(distance, 0, 0);
        UpdateCameraDistance();
    }
    int Draw() override {
        log_->push_back(this);
        // Not zero, so the tests expecting 0 from DrawAll also show that it does not pass on an
        // object's result.
        return 7;
    }

private:
    std::vector<const LoggingObject*>* log_;
};

class DrawQueueTest : public ::testing::Test {
protected:
    // Without a device LookAt sends nothing, but it still stores the eye at the origin, which is
    // all the distances need.
    DrawQueueTest() : camera(nullptr) { camera.LookAt(0, 0, 0, 0, 0, 1, 0, 1, 0); }

    Camera camera;
    std::vector<const LoggingObject*> log;
};

TEST_F(DrawQueueTest, DrawsFarthestFirstAndEqualDistancesInInsertionOrder) {
    LoggingObject a(&camera, &log, 5), b(&camera, &log, 9), c(&camera, &log, 5), d(&camera, &log, 7);
    DrawQueue queue(8);
    // The queue grows as a; b a; b a c; b d a c. An object goes in front of the first one that is
    // strictly nearer, so c with 5 stays behind a with 5.
    for (LoggingObject* o : {&a, &b, &c, &d}) EXPECT_EQ(queue.Insert(o), 0);
    EXPECT_EQ(queue.DrawAll(), 0);
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&b, &d, &a, &c}));
}

TEST_F(DrawQueueTest, DrawAllEmptiesTheQueue) {
    LoggingObject a(&camera, &log, 1), b(&camera, &log, 2), c(&camera, &log, 3), d(&camera, &log, 4);
    DrawQueue queue(3);
    for (LoggingObject* o : {&a, &b, &c}) EXPECT_EQ(queue.Insert(o), 0);
    // The refused object leaves the queued ones alone, and after DrawAll there is room for it.
    EXPECT_EQ(queue.Insert(&d), -3);
    EXPECT_EQ(queue.DrawAll(), 0);
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&c, &b, &a}));
    log.clear();
    EXPECT_EQ(queue.DrawAll(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queue.Insert(&d), 0);
    queue.DrawAll();
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&d}));
}

TEST_F(DrawQueueTest, QueueWithoutCapacityRefusesEverything) {
    LoggingObject a(&camera, &log, 1);
    for (int capacity : {0, -1, -65538}) {
        DrawQueue queue(capacity);
        EXPECT_EQ(queue.Insert(&a), -3) << capacity;
        // Room is checked before the pointer, so null gives -3 here and not -5.
        EXPECT_EQ(queue.Insert(nullptr), -3) << capacity;
        EXPECT_EQ(queue.DrawAll(), 0);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(DrawQueueTest, NullObjectIsRefused) {
    LoggingObject a(&camera, &log, 1);
    DrawQueue queue(2);
    EXPECT_EQ(queue.Insert(nullptr), -5);
    EXPECT_EQ(queue.Insert(&a), 0);
    EXPECT_EQ(queue.Insert(&a), 0);  // the same object twice is drawn twice
    EXPECT_EQ(queue.Insert(nullptr), -3);
    queue.DrawAll();
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&a, &a}));
}

TEST_F(DrawQueueTest, DistanceThatIsNotANumberStaysWhereItLands) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LoggingObject near(&camera, &log, 1), far(&camera, &log, 100), odd(&camera, &log, nan), mid(&camera, &log, 5);
    DrawQueue queue(8);
    // Every comparison with NaN is false. odd finds nothing nearer and goes last; far with 100
    // goes before mid with 5; near with 1 finds nothing nearer, not even odd, and ends up behind
    // it.
    queue.Insert(&mid);
    queue.Insert(&odd);   // behind everything already queued
    queue.Insert(&far);   // goes before mid
    queue.Insert(&near);  // passes over odd's slot
    queue.DrawAll();
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&far, &mid, &odd, &near}));

    log.clear();
    queue.Insert(&odd);
    queue.Insert(&far);
    queue.DrawAll();
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&odd, &far}));
}

TEST_F(DrawQueueTest, DistanceIsReadAtInsertion) {
    LoggingObject a(&camera, &log, 5), b(&camera, &log, 3), c(&camera, &log, 4);
    DrawQueue queue(4);
    queue.Insert(&a);
    queue.Insert(&b);
    // The queue holds a, b and is not sorted again. For c with 4, a at 1 is now nearer, so c goes
    // first, while a stays before b although b is farther away.
    a.SetDistance(1);  // a stays in front of b
    queue.Insert(&c);  // compared with a's new distance: goes first
    queue.DrawAll();
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&c, &a, &b}));
}

TEST_F(DrawQueueTest, AllocateReplacesTheSlotsAndRefusesNoSize) {
    LoggingObject a(&camera, &log, 1), b(&camera, &log, 2);
    DrawQueue queue(2);
    queue.Insert(&a);
    // A refused size keeps the old array, so its second slot is still free for b.
    EXPECT_EQ(queue.Allocate(0), -1);
    EXPECT_EQ(queue.Allocate(-3), -1);
    EXPECT_EQ(queue.Insert(&b), 0);  // old array and contents kept
    EXPECT_EQ(queue.Insert(&b), -3);

    // A valid size discards the queued objects, even when it is smaller than before: only b is
    // drawn later.
    EXPECT_EQ(queue.Allocate(1), 0);  // a fresh, empty array
    EXPECT_EQ(queue.Insert(&b), 0);
    EXPECT_EQ(queue.Insert(&a), -3);
    queue.DrawAll();
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&b}));

    queue.Free();
    EXPECT_EQ(queue.Insert(&a), -3);
}

TEST_F(DrawQueueTest, InsertAtShiftsAndRefusesWhatWouldBreakTheOrder) {
    LoggingObject a(&camera, &log, 3), b(&camera, &log, 2), c(&camera, &log, 1);
    DrawQueue queue(3);
    // The index may run from 0 to the number of queued objects, so an empty queue accepts 0 and
    // nothing else.
    EXPECT_EQ(queue.InsertAt(1, &a), -1);  // beyond the queued objects
    // The slots become c; a c; a b c, as each insertion moves the objects from its index on back
    // by one.
    EXPECT_EQ(queue.InsertAt(0, &c), 0);
    EXPECT_EQ(queue.InsertAt(0, &a), 0);
    EXPECT_EQ(queue.InsertAt(1, &b), 0);
    EXPECT_EQ(queue.InsertAt(0, &b), -1);  // full
    EXPECT_EQ(queue.InsertAt(-1, &b), -1);
    EXPECT_EQ(queue.InsertAt(0, nullptr), -1);
    queue.DrawAll();
    EXPECT_EQ(log, (std::vector<const LoggingObject*>{&a, &b, &c}));
    DrawQueue empty(0);
    EXPECT_EQ(empty.InsertAt(0, &a), -1);
}

}  // namespace
