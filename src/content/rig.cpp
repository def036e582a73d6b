/*
 * Assembles the heads, cameras, trackers and pointers of a scene and stores them in the screen's
 * fields. A flat page gets one fixed head; otherwise a phone, a PC, a headset and a phone VR rig
 * are built side by side, of which all but the phone rig start inactive. The steps share state
 * through the screen and the builder's members, so their order matters: the PC rig uses the phone
 * rig's head, and the selection step uses the gaze target left by the headset rig. At run time a
 * small component moves the common view object to whichever camera is the main one.
 */
#include "content/rig.h"

#include "content/vr/pointers.h"
#include "core/screen/pellora_base.h"
#include "engine/audio/audio_source.h"
#include "input/focus/focus_data_manager.h"
#include "input/modes/processor_play.h"
#include "input/pointer/pointer_behaviours.h"
#include "input/pointer/pointer_input_module.h"
#include "input/pointer/pointer_reticle.h"
#include "vr/headset/grabbable.h"
#include "vr/headset/headset_rig.h"
#include "vr/stereo/oberlake.h"
#include "vr/stereo/oberlake_head.h"
#include "vr/stereo/oberlake_stereo_controller.h"
#include "vr/touch_look.h"
#include "vr/tracking/trackers.h"

namespace pellora {
namespace {

using Hand = HeadsetRuntime::Hand;
using VRUtils::VREye;

/// From the feet to the eyes. The avatar teleports by its feet.
constexpr float eye_height = 1.6f;
constexpr float gaze_distance = 1000;

/// Keeps `view` on the main camera. It waits for `update`, by when the screen has chosen its head.
class ViewKeeper final : public Component {
public:
    explicit ViewKeeper(SceneObject& view) : view_(&view) {}

protected:
    void update() override {
        const Camera* camera = Camera::main();
        // Moves the view only when the main camera has changed. `Keep::Local` preserves its pose
        // relative to the parent, so it takes the same place on the new head. Without a main
        // camera it stays where it was.
        if (view_ && camera && view_->parent() != &camera->object()) view_->set_parent(&camera->object(), Keep::Local);
    }

private:
    Handle<SceneObject> view_;
};

SceneObject& add_inactive(SceneObject& parent, std::string name) {
    SceneObject& child = parent.add_child(std::move(name));
    child.set_active(false);
    return child;
}

// Meant for a single `build()`: the root and the pointer hub are created with the builder, and a
// second call would add every rig to them again.
class RigBuilder {
public:
    RigBuilder(pellora_base& screen, const RigOptions& options) : screen_(screen), options_(options) {}

    Rig build() {
        if (options_.flat) {
            add_fixed_head();
        } else {
            add_phone_rig();
            // Must follow `add_phone_rig`, which sets the `stereo_head` that this step reads.
            add_pc_rig();
            add_headset_rig();
            add_phone_vr_rig();
        }

        SceneObject& view = root_.add_child("View");
        view.add<AudioListener>();
        root_.add<ViewKeeper>(view);
        add_selection(view);
        // The lookup is dereferenced unchecked, so both branches above have to leave an
        // `OberlakeHead` under the root.
        return {view, *root_.get_in_children<OberlakeHead>()};
    }

private:
    Camera& add_camera(SceneObject& head) const {
        auto& camera = head.add<Camera>();
        // Every head's camera is marked as main, so that each can serve as `Camera::main()` when
        // its head is the one in use.
        camera.is_main = true;
        camera.clear = Camera::Clear::Skybox;
        camera.background = options_.background;
        // The centre camera gets the left eye's mask, so what is meant for the right eye alone
        // stays out of a single picture.
        camera.culling_mask = VRUtils::eye_mask(camera.culling_mask, VREye::Left);
        return camera;
    }

    std::array<SceneObject*, 2> add_hud(SceneObject& head) const {
        SceneObject& hud = head.add_child("hud");
        // Without a crosshair both pointers are null, and `add_phone_rig` passes them on to the
        // pinch component like that.
        return options_.crosshair ? content::add_crosshairs(hud) : std::array<SceneObject*, 2>{};
    }

    static void add_eyes(SceneObject& parent, Camera& centre) {
        for (const VREye side : {VREye::Left, VREye::Right}) {
            const bool left = side == VREye::Left;
            SceneObject& eye = parent.add_child(left ? "LeftEyeAnchor" : "RightEyeAnchor");
            // Each eye is moved by the full offset to its own side, so the two end up twice
            // `eye_offset` apart with the centre camera midway.
            eye.set_local_position(axis::right * (left ? -HeadsetRuntime::eye_offset : HeadsetRuntime::eye_offset));
            eye.add<Camera>();
            eye.add<HeadsetEye>(side, centre);
        }
    }

    /// A tracked head in a space of its own, without eyes yet.
    HeadsetTracking& add_tracked_head(SceneObject& space) const {
        SceneObject& head = space.add_child("CenterEyeAnchor");
        auto& tracking = space.add<HeadsetTracking>();
        tracking.camera = &add_camera(head);
        add_hud(head);
        return tracking;
    }

    static HeadsetTracking::Hand add_tracked_hand(HeadsetTracking& tracking, Hand side) {
        SceneObject& anchor = tracking.object().add_child(side == Hand::Left ? "LeftHandAnchor" : "RightHandAnchor");
        content::add_controller(anchor, side);
        // Returns a copy of the entry, since adding the other hand may move the stored ones. The
        // objects it points to stay where they are.
        return tracking.hands.emplace_back(side, &anchor, &anchor.add_child("Aim"));
    }

    void add_fixed_head() {
        screen_.head_object = &root_.add_child("Head");
        // Disabled, this one does no work of its own; it is there for `build()` to find and return
        // as the rig's head.
        screen_.head_object->add<OberlakeHead>().set_enabled(false);
        add_camera(*screen_.head_object);
    }

    void add_phone_rig() {
        SceneObject& rig = root_.add_child("Oberlake");
        screen_.stereo_rig = &rig.add<Oberlake>();

        screen_.ekf_head = &rig.add_child("EKFHead");
        screen_.ekf_head->add<OberlakeEKFTracker>();
        screen_.gyro_head = &rig.add_child("GyroWorld").add_child("GyroHead");
        screen_.gyro_head->add<OberlakeGyroCamera>();

        SceneObject& head = rig.add_child("Head");
        screen_.stereo_head = &head;
        head.add<OberlakeHead>();
        add_camera(head);
        head.add<OberlakeStereoController>();
        const auto [left_crosshair, right_crosshair] = add_hud(head);
        // Leaves the function, so whatever is added below exists only with zoom.
        if (!options_.zoom) return;
        auto& pinch = head.add<OberlakeTouchPinch>();
        pinch.focus1 = left_crosshair;
        pinch.focus2 = right_crosshair;
    }

    /// A PC headset borrows the phone rig's head and camera.
    void add_pc_rig() {
        Camera& camera = *screen_.stereo_head->get<Camera>();
        screen_.pc_vr_core_object = &add_inactive(root_, "PcVrCore");
        screen_.pc_vr_core_object->add<HeadsetTracking>().camera = &camera;
        // As a child of the phone rig's head it follows that head's movement. Being inactive, it
        // adds no eye cameras until it is switched on.
        screen_.pc_vr_camera_object = &add_inactive(*screen_.stereo_head, "PcVrCamera");
        add_eyes(*screen_.pc_vr_camera_object, camera);
        add_hud(*screen_.pc_vr_camera_object);
    }

    void add_headset_rig() {
        SceneObject& avatar = add_inactive(root_, ProcessorPlay::avatar_name);
        screen_.headset_rig_object = &avatar;
        // The avatar goes down to the feet and the tracking space comes back up by the same
        // amount: -1.6 + 1.6 = 0 puts the eyes at the origin, like the other heads. Changing one
        // offset without the other would shift the view.
        avatar.set_local_position(-axis::up * eye_height);
        SceneObject& space = avatar.add_child("TrackingSpace");
        space.set_local_position(axis::up * eye_height);

        HeadsetTracking& tracking = add_tracked_head(space);
        SceneObject& head = tracking.camera->object();
        head.add<HeadsetManager>();
        add_eyes(head, *tracking.camera);
        gaze_target_ = &head.add_child("GazePointer");
        // A child of the head, so the point stays straight ahead wherever the user looks.
        gaze_target_->set_local_position(axis::forward * gaze_distance);

        // The aim objects go to the pointer behaviour, and so do the hand models, which are made
        // as part of the same anchor.
        for (const Hand side : {Hand::Left, Hand::Right}) {
            const HeadsetTracking::Hand hand = add_tracked_hand(tracking, side);
            hand.anchor->add<Grabber>(side);
            const bool left = side == Hand::Left;
            (left ? controllers_.oculus_pointer_left__object : controllers_.oculus_pointer_right_object) = hand.aim;
            (left ? controllers_.pointer_hand_left : controllers_.pointer_hand_right) =
                &content::add_hand(*hand.anchor, side);
        }
    }

    void add_phone_vr_rig() {
        SceneObject& space = add_inactive(root_, "PhoneVr");
        screen_.phone_vr_object = &space;

        HeadsetTracking& tracking = add_tracked_head(space);
        screen_.phone_vr_camera_object = &tracking.camera->object();
        // Both eyes hang from one object, so that the viewer gets them as a pair, apart from the
        // centre camera.
        SceneObject& eyes = screen_.phone_vr_camera_object->add_child("Eyes");
        add_eyes(eyes, *tracking.camera);
        space.add<PhoneVrViewer>().eyes = &eyes;

        // Only some phones have a controller; it is shown by its pointer being switched on.
        SceneObject& aim = *add_tracked_hand(tracking, Hand::Right).aim;
        // The parent is the hand anchor, so this hides the controller model together with the aim.
        aim.parent()->set_active(false);
        controllers_.google_pointer_object = &aim;
    }

    void add_selection(SceneObject& view) {
        // The hub is an object outside the rig's root. It carries the name in
        // `FocusDataManager::object_name`.
        SceneObject& hub = controllers_.object();
        auto& manager = hub.add<FocusDataManager>();
        manager.touch_only = options_.flat;
        manager.controller_behaviour = &controllers_;
        manager.gaze_behaviour = &hub.add_child("Gaze").add<PelloraPointerGazeBehaviour>();
        // Null for a flat page, where no headset rig was built to set it.
        manager.gaze_behaviour->oculus_pointer_object = gaze_target_;
        manager.hit_marker_primary = &content::add_hit_marker(hub);

        hub.add<PelloraPointerManager>();
        view.add<PelloraPointerReticleBehaviour>();
        hub.add<PelloraPointerInputModule>();
    }

    pellora_base& screen_;
    RigOptions options_;
    SceneObject& root_ = SceneObject::create("Rig");
    PelloraPointerControllerBehaviour& controllers_ =
        SceneObject::create(FocusDataManager::object_name).add<PelloraPointerControllerBehaviour>();
    SceneObject* gaze_target_ = nullptr;
};

}  // namespace

// The builder is temporary, but the returned references are to objects of the scene and outlast
// it.
Rig add_rig(pellora_base& screen, const RigOptions& options) {
    return RigBuilder(screen, options).build();
}

}  // namespace pellora
