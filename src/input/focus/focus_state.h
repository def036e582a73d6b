#pragma once

#include "core/prelude.h"

namespace pellora {

class FocusData;

/// Where a focus button stands on its way from rest over filling to firing and draining.
class FocusState : public Object {
public:
    /// One frame's step. Returns the state that follows, or null to stay.
    virtual std::shared_ptr<FocusState> execute(FocusData& focus) = 0;
};

class FocusStateIdle final : public FocusState {
public:
    std::shared_ptr<FocusState> execute(FocusData& focus) override;
};

/// Entering it is the beginning of focus.
class FocusStateIncrease final : public FocusState {
public:
    explicit FocusStateIncrease(FocusData& focus);
    std::shared_ptr<FocusState> execute(FocusData& focus) override;
};

/// Entering it is the end of focus.
class FocusStateDecrease final : public FocusState {
public:
    explicit FocusStateDecrease(FocusData& focus);
    std::shared_ptr<FocusState> execute(FocusData& focus) override;
};

class FocusStatePressed final : public FocusState {
public:
    std::shared_ptr<FocusState> execute(FocusData& focus) override;
};

}  // namespace pellora
