#pragma once

#include "interactive/nodes/script_engine_manager.h"

// Components for trying the script engine by hand.
namespace pellora {

/// Runs a script in every frame that moves this object and sets a text floating at it.
class ScriptEngineExampleExecute final : public Component {
public:
    bool running = true;
    std::string codeString, floatingText;
    /// The colour of the code in the editing panel; without it there is no panel.
    std::optional<Color> editorStyle;

protected:
    void awake() override;
    void update() override;
    void draw_gui() override;

private:
    void draw_editor();

    std::unique_ptr<ScriptEngine> engine_;
    std::optional<jsDayIterator> days_;
};

/// Loads example scripts into the `ScriptEngineExampleExecute` of its object.
class ScriptEngineExampleGUI final : public Component {
public:
    /// Resource paths.
    std::vector<std::string> scriptTxts{"Scripts/Orbit", "Scripts/Weekdays"};

protected:
    void draw_gui() override;
};

/// Turns its object by a script.
class ScriptEngineIntegrationTest final : public Component {
protected:
    void start() override;
    void update() override;

private:
    std::unique_ptr<ScriptEngine> engine_;
};

}  // namespace pellora
