#pragma once

#include "core/prelude.h"

namespace pellora {

/// The build label; only the editor shows it.
class VersionBehaviour : public Component {
public:
    Handle<Text> text;

protected:
    void awake() override;
};

/// Shows the editor's user whether the console is reached. A state shows once it has held for some frames.
class OfflineBehaviour : public Component {
public:
    Handle<SceneObject> wifi_updating, wifi_on, wifi_off;
    int offline_count = 0, online_count = 0;

protected:
    void update() override;

private:
    void show_only(const SceneObject* shown);
};

}  // namespace pellora
