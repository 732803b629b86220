/*
 * Checks who gets called when an Event is raised while handlers are added twice, removed in
 * mid-raise or lose their receiver. Listeners note each value they get, so tests compare those
 * lists with HandlerCount. A handler is identified by receiver and method, by receiver and key, or
 * by function pointer.
 */
#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

struct Listener : Behaviour {
    Event<int>* event = nullptr;
    Listener* other = nullptr;
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
    // Notes the value before removing itself, so the list proves that the call took place.
    void RemoveSelf(int v) {
        got.push_back(v);
        event->Remove(this, &Listener::RemoveSelf);
    }
    void RemoveOther(int v) {
        got.push_back(v);
        event->Remove(other, &Listener::OnValue);
    }
};

class Events : public ::testing::Test {
protected:
    // Members are built in this order, and the runner has to come first because a and b are
    // created in its engine.
    HeadlessRunner run;
    Event<int> event;
    Ref<Listener> a = GameObject::Create("a")->AddComponent<Listener>();
    Ref<Listener> b = GameObject::Create("b")->AddComponent<Listener>();
};

TEST_F(Events, RemoveThenAddNeverRegistersTwice) {
    for (int i = 0; i < 3; ++i) {
        // In the first pass nothing is registered yet, so removing an absent handler must do no
        // harm.
        event.Remove(a.get(), &Listener::OnValue);
        event.Add(a.get(), &Listener::OnValue);
    }
    event.Add(a.get(), &Listener::OnValue);
    EXPECT_EQ(event.HandlerCount(), 1);
    event.Raise(5);
    EXPECT_EQ(a->got, (std::vector<int>{5}));
    event.Remove(a.get(), &Listener::OnValue);
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(Events, HandlersRemovingThemselvesOrOthersDuringARaise) {
    a->event = b->event = &event;
    a->other = b.get();
    event.Add(a.get(), &Listener::RemoveSelf);
    event.Add(a.get(), &Listener::RemoveOther);
    event.Add(b.get(), &Listener::OnValue);
    // RemoveSelf and RemoveOther each note 1, and the second takes b out before its turn comes.
    event.Raise(1);
    EXPECT_EQ(a->got, (std::vector<int>{1, 1}));
    EXPECT_TRUE(b->got.empty()) << "removed earlier in the same raise";
    EXPECT_EQ(event.HandlerCount(), 1);  // only RemoveOther is left
    // RemoveOther now removes a handler that is already gone, which must be harmless too.
    event.Raise(2);
    EXPECT_EQ(a->got, (std::vector<int>{1, 1, 2}));
}

TEST_F(Events, DestroyedReceiverIsNeverCalled) {
    event.Add(a.get(), &Listener::OnValue);
    event.Add(b.get(), &Listener::OnValue);
    Destroy(a->gameObject());
    // The receiver dies at the end of this step, and its registration has to go without a call to
    // Remove.
    run.Step();
    EXPECT_EQ(event.HandlerCount(), 1);
    event.Raise(3);  // would touch freed memory if a were still called
    EXPECT_EQ(b->got, (std::vector<int>{3}));
}

TEST_F(Events, KeyedLambdasAndFreeFunctions) {
    static int calls = 0;
    calls = 0;
    // The plus sign turns the lambda into a plain function pointer, which can be compared and so
    // recognised as a duplicate. That rules out captures, hence the static counter.
    auto free_handler = +[](int) { ++calls; };
    event.Add(free_handler);
    event.Add(free_handler);
    int seen = 0;
    // Lambdas cannot be compared, so the key stands in for them; had the second one been added,
    // seen would be 202.
    event.Add(a.get(), "count", [&](int v) { seen += v; });
    event.Add(a.get(), "count", [&](int v) { seen += 100 * v; });  // same key: ignored
    event.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 2);
    event.Remove(a.get(), "count");
    event.Remove(free_handler);
    EXPECT_FALSE(event.HasHandlers());
}

}  // namespace
