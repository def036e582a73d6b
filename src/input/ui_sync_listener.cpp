/*
 * Copies values between bound members and the controls that show them. At start a listener derives
 * its path from the object's name, shows the member's value and joins the shared list. A change in
 * a control is written to the member first; then the other listeners read their members again, and
 * last a general event goes out.
 */
#include "input/ui_sync_listener.h"

#include "core/binding/eval_utils.h"
#include "core/events/event_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "services/loaders/extensions.h"

namespace pellora {
namespace {

constexpr std::string_view prefix = "cf_";

void show_picture(RawImage& image, const std::string& address) {
    if (contains(address, "://")) return RawImageExtension::load_from_url(image, address);
    image.texture = resources::load<Texture>(address);
}

}  // namespace

void UISyncListener::start() {
    // For other names valid stays false, which turns both sync calls into no-ops, and the object
    // stays off the list.
    if (!object().name.starts_with(prefix)) return;
    body = replace_all(object().name, prefix, "");
    valid = true;
    on_sync_to_value();
    active_listeners.push_back(this);
}

void UISyncListener::dispose() {
    std::erase(active_listeners, this);
}

void UISyncListener::on_sync_to_value() {
    if (!valid) return;
    // An unresolved or empty member leaves the control as it is.
    if (const Value value = EvalUtils::get(body); !value.is_none()) set_to_ui(value);
}

void UISyncListener::on_sync_from_ui() {
    if (valid) set_from_ui();
}

void UISyncListener::refill() {
    // Goes through a copy, since writing back raises an event whose handlers may add or dispose
    // listeners and so change the list.
    for (UISyncListener* listener : std::vector(active_listeners)) {
        if (listener) listener->set_from_ui();
    }
}

// Showing a value is no use of the control, so its listeners stay silent.
void UISyncListener::set_to_ui(const Value& value) {
    // Floats are shown with two decimals, so 0.5 reads "0.50" in labels and fields; the slider
    // below gets the unrounded number.
    const std::string text = value.as<float>() ? format_fixed(*value.as<float>(), 2) : value.to_text();

    if (auto* label = object().get<Text>()) label->text = text;
    if (auto* image = object().get<RawImage>()) show_picture(*image, text);
    if (auto* toggle = object().get<Toggle>(); toggle && value.as<bool>())
        toggle->set_on(*value.as<bool>(), Notify::No);
    if (auto* field = object().get<InputField>()) field->set_text(text, Notify::No);
    if (auto* slider = object().get<Slider>(); slider && value.number()) {
        slider->set_value(static_cast<float>(*value.number()), Notify::No);
    }
}

void UISyncListener::set_from_ui() {
    if (const auto* toggle = object().get<Toggle>()) EvalUtils::set(body, toggle->is_on());
    if (const auto* field = object().get<InputField>()) EvalUtils::set(body, field->text());
    if (const auto* slider = object().get<Slider>()) EvalUtils::set(body, slider->value());
    propergate();
}

void UISyncListener::propergate() {
    for (UISyncListener* listener : std::vector(active_listeners)) {
        // Skips itself because its control is the source of the value. The others are set without
        // notification, so the round ends here.
        if (listener && listener != this) listener->on_sync_to_value();
    }
    EventManager::get_instance().execute("on_propergate");
}

}  // namespace pellora
