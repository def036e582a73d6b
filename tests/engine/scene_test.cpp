/*
 * Checks the order in which the engine calls components, loads scenes, builds templates, resumes
 * routines and delivers results from workers, and then the geometry of the scene tree and the
 * reflection of fields. Probe writes each callback it gets into one shared list as
 * "object.callback". A SceneGraph test acts on the scene, steps the engine and takes the list to
 * compare it, so an expected sequence covers just what happened since the list was last taken. The
 * reflection test needs no engine and works on the three furniture types alone.
 */
#include "engine/base/tasks.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

using testing::ElementsAre;

// Shared by the probes of all tests in this file, so the fixture clears it before each test. Its
// constructor body runs after the engine member is built, which discards what was noted until
// then.
std::vector<std::string> calls;

struct Probe : Component {
    std::function<void()> on_update;
    Handle<SceneObject> wired;

    void note(std::string_view what) { calls.push_back(concat(object().name, ".", what)); }
    void awake() override { note(wired ? "awake, wired" : "awake"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (on_update) on_update();
    }
    void late_update() override { note("late"); }
    void dispose() override { note("dispose"); }
    void Greet(int times) { note(concat("greeted ", times)); }

    // Each note marks the moment the routine is resumed, so the list shows in which frame each
    // wait ended. The last one would be reached one frame after "waited", unless the component is
    // removed first.
    Routine count() {
        note("0");
        co_await end_of_frame();
        note("drawn");
        co_await wait_seconds(0.1f);
        note("waited");
        co_await next_frame();
        note("never");
    }
};
// Makes Greet callable by its name, which send_message relies on.
REFLECT(Probe, Object, METHOD(Greet));

DEFINE_SCENE("test_hall", [] { SceneObject::create("hall").add<Probe>(); });
DEFINE_TEMPLATE("Tests/lamp", [](SceneObject& root) {
    auto& probe = root.add<Probe>();
    probe.wired = &root.add_child("bulb");
});

class SceneGraph : public testing::Test {
protected:
    SceneGraph() { calls.clear(); }
    // Leaves the list empty, so calling it without using the result drops what has been noted so
    // far.
    static std::vector<std::string> taken() { return std::exchange(calls, {}); }

    TestEngine engine{{64, 64}};
};

TEST_F(SceneGraph, AComponentAwakesWhenActiveAndStartsBeforeItsFirstUpdate) {
    SceneObject& parent = SceneObject::create("parent");
    parent.set_active(false);
    parent.add_child("a").add<Probe>();
    engine.step();
    EXPECT_THAT(taken(), ElementsAre());

    // Awake runs within set_active itself, before any step; start waits for the next frame.
    parent.set_active(true);
    EXPECT_THAT(taken(), ElementsAre("a.awake"));
    engine.step();
    EXPECT_THAT(taken(), ElementsAre("a.start", "a.update", "a.late"));

    parent.child(0)->send_message("Greet", 3);
    // Text does not convert to the int that Greet takes, so the call is dropped and the list holds
    // just the greeting with 3.
    parent.child(0)->send_message("Greet", "not a number");
    EXPECT_THAT(taken(), ElementsAre("a.greeted 3"));
}

TEST_F(SceneGraph, CallbacksMayDestroyAndReparentWhileTheFrameWalksOn) {
    SceneObject& first = SceneObject::create("first");
    const Handle<SceneObject> doomed = &SceneObject::create("doomed");
    const Handle<SceneObject> rescued = &doomed->add_child("rescued"), lost = &doomed->add_child("lost");
    // Runs in the middle of the frame's updates, before the turn of "lost", whose probe is added
    // later. A destroyed object is no longer found by name at once, but its handle holds until the
    // frame ends, which leaves time to move "rescued" out from under its parent.
    first.add<Probe>().on_update = [&] {
        if (!doomed) return;
        lost->destroy();
        doomed->destroy();
        rescued->set_parent(&first);
        EXPECT_TRUE(doomed) << "it lasts until the end of the frame";
        EXPECT_FALSE(scenes::find("doomed"));
    };
    lost->add<Probe>();
    engine.step();

    EXPECT_FALSE(doomed);
    EXPECT_FALSE(lost);
    EXPECT_EQ(scenes::find("first/rescued"), rescued);
    // "lost" has started but gets neither update nor late, as it was destroyed during the update
    // of "first"; its dispose comes after the late updates.
    EXPECT_THAT(taken(), ElementsAre("first.awake", "lost.awake", "first.start", "lost.start", "first.update",
                                     "first.late", "lost.dispose"));
}

TEST_F(SceneGraph, ALoadReplacesAllButWhatIsKept) {
    const Handle<SceneObject> kept = &SceneObject::create("kept"), old = &SceneObject::create("old");
    scenes::keep_across_loads(*kept);
    // What this scene makes awakes but is disposed of by the load that follows, before it could
    // start.
    scenes::add("extra", [] { SceneObject::create("added").add<Probe>(); });
    scenes::load("test_hall");
    // An unknown name changes nothing: "test_hall" stays the loaded scene.
    scenes::load("no such scene");
    engine.step();

    EXPECT_EQ(scenes::loaded_name(), "test_hall");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(old);
    EXPECT_THAT(taken(),
                ElementsAre("added.awake", "added.dispose", "hall.awake", "hall.start", "hall.update", "hall.late"));
}

TEST_F(SceneGraph, ATemplateIsWiredBeforeItAwakesAndACloneHasItsOwnMaterial) {
    SceneObject& lamp = *instantiate("Tests/lamp");
    // Had the probe awoken as soon as it was added, its handle would still have been empty and the
    // note would be a plain "awake".
    EXPECT_THAT(taken(), ElementsAre("lamp.awake, wired"));
    EXPECT_FALSE(instantiate("Tests/missing"));

    auto& original = lamp.find("bulb")->add<Renderer>(Mesh::cube());
    lamp.clone(&lamp).find("bulb")->get<Renderer>()->material().color = Color::red;
    EXPECT_EQ(original.material().color, Color::white);
}

TEST_F(SceneGraph, ARoutineFollowsTheClockAndEndsWithItsComponent) {
    auto& probe = SceneObject::create("r").add<Probe>();
    // A disabled component gets no start or update, which keeps the list to the routine's own
    // notes; the routine runs all the same.
    probe.set_enabled(false);
    taken();
    probe.start_routine(probe.count());
    engine.run_for(100ms);
    // The wait of 0.1 seconds begins after the first frame is drawn, so 100 ms from the start are
    // not quite enough and one more step ends it.
    EXPECT_THAT(taken(), ElementsAre("r.0", "r.drawn"));
    engine.step();
    probe.remove();
    engine.step(2);
    EXPECT_THAT(taken(), ElementsAre("r.waited", "r.dispose"));
}

TEST_F(SceneGraph, AWorkersResultArrivesInAFrameUnlessItsOwnerIsGone) {
    SceneObject &waiting = SceneObject::create("waiting"), &gone = SceneObject::create("gone");
    int sum = 0;
    gone.destroy();
    // The object is already destroyed but lasts until the step below, so the pointer still refers
    // to it here. Its callback must then be skipped: the sum ends at 1, not 11.
    const auto for_the_gone = while_alive(&gone, [&sum](int value) { sum += value; });
    engine.step();
    tasks::run([] { return 1; }, while_alive(&waiting, [&sum](int value) { sum += value; }));
    tasks::run([] { return 10; }, for_the_gone);
    tasks::wait_until_idle();
    // The workers are done, yet their results wait for the next step.
    EXPECT_EQ(sum, 0);
    engine.step();
    EXPECT_EQ(sum, 1);
}

TEST_F(SceneGraph, SpaceIsLeftHandedAndReparentingKeepsTheWorldPose) {
    EXPECT_THAT(euler(0, 90, 0) * axis::forward, IsNear(axis::right));
    EXPECT_THAT(euler(90, 0, 0) * axis::forward, IsNear(-axis::up));
    // Angles come back between 0 and 360: -20 becomes 340.
    EXPECT_THAT(euler_angles(euler(-20, 200, 35)), IsNear(Vec3(340, 200, 35), 0.01f));

    SceneObject &parent = SceneObject::create("parent"), &child = SceneObject::create("child");
    parent.set_position({1, 2, 3});
    parent.set_rotation(euler(10, 70, 0));
    parent.set_local_scale(4);
    child.set_position({5, 0, 0});
    child.look_at({5, 0, -9});
    child.set_parent(&parent);
    EXPECT_THAT(child.position(), IsNear(Vec3(5, 0, 0)));
    EXPECT_THAT(child.forward(), IsNear(-axis::forward));
    EXPECT_THAT(child.world_scale(), IsNear(Vec3(1)));

    // The child already hangs under this parent, so the move would close a circle; it is refused
    // and the parent stays at the root.
    parent.set_parent(&child);
    EXPECT_FALSE(parent.parent());
}

struct Furniture : Object {
    static inline int made = 0;
    float size = 1;
    std::optional<std::string> label;
};
// Its int size hides the float size of Furniture, so a door holds two fields of that name.
struct Door : Furniture {
    int size = 2;
    Handle<Furniture> leads_to;
    std::vector<std::shared_ptr<Door>> leaves;
};
struct Trapdoor : Door {};
REFLECT(Furniture, Object, FIELD(made), FIELD(size), FIELD(label));
REFLECT(Door, Furniture, FIELD(size), FIELD(leads_to), FIELD(leaves));

TEST(Reflection, FieldsComeInOrderAndTakeOnlyWhatFits) {
    const auto door = Type::find("Door")->create();
    std::vector<std::string_view> names;
    for (const Field* field : door->type().fields()) names.push_back(field->name);
    // A type's own fields come first, in the order they are reflected, then those of its base. The
    // static "made" is not listed, though it can be looked up by name.
    EXPECT_THAT(names, ElementsAre("size", "leads_to", "leaves", "size", "label"));

    const auto set = [&](const char* name, const Value& value) {
        return door->type().field(name)->set(door.get(), value);
    };
    Furniture table;
    // The name finds the door's int, which takes 7 but not 7.5; the inherited float keeps its 1.
    EXPECT_TRUE(set("size", 7));
    EXPECT_FALSE(set("size", 7.5f));
    EXPECT_TRUE(set("leads_to", &table));
    EXPECT_FALSE(set("leaves", Value::List{std::make_shared<Furniture>()}));
    EXPECT_TRUE(set("leaves", Value::List{std::make_shared<Trapdoor>()}));

    const Door& filled = dynamic_cast<Door&>(*door);
    EXPECT_EQ(filled.size, 7);
    EXPECT_EQ(filled.Furniture::size, 1);
    EXPECT_EQ(filled.leaves.at(0)->type().name(), "Trapdoor");
    EXPECT_EQ(filled.leaves.at(0)->type().base(), Type::find("Door"));
    EXPECT_TRUE(table.type().field("made")->class_wide);
}

}  // namespace
}  // namespace pellora
