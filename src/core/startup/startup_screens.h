#pragma once

#include "core/screen/pellora_base.h"

// The three screens that lead from the start of the process to the project.
namespace pellora {

/// Makes sure that a bundle is cached, and fetches the app configuration.
class pellora_awake final : public pellora_base {
public:
    void on_awake() override;
    void on_start() override;
    void on_update() override;

private:
    enum class Step { SolvingBundle, BundleSolved, Configuring, Configured, Left };

    void solve_bundle();
    void copy_bundle();
    void configure();
    void next();

    Step step_ = Step::SolvingBundle;
    /// The packaged bundle has only just been cached.
    bool core_init_required_ = false;
};

/// Sets up uploads and the kiosk, and checks the connection to the console.
class pellora_begin final : public pellora_base {
public:
    void on_awake() override;
    void on_start() override;
    void on_update() override;

private:
    /// Takes the viewer profile stored on the device, where there is one.
    void store_viewer_profile();

    bool navigation_started_ = false;
};

/// Opens the first of the editor's steps; outside the editor they pass by themselves.
class pellora_begin_editor final : public pellora_base {
public:
    void on_start() override;

private:
    void start_auth_process();
};

}  // namespace pellora
