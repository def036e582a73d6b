// The pages around a project: about the player, sharing, feedback, and the menus of the level scenes.

#include "content/screens/page.h"
#include "core/core.h"
#include "engine/scene/scenes.h"
#include "screens/steps/feedback.h"

namespace pellora {
namespace {

using namespace kit;

// Builds the pages around a project and registers each under a scene name that its main
// component's object also carries. Pages without a component of their own go through `plain_page`,
// which puts a plain `pellora_base` on that object; the two feedback pages bring their own types.
// Apart from the level menus, a page is one card whose rows stack in the order of the calls, so
// moving a call moves its row. Buttons name the event they raise, and the sharing page alone
// attaches a handler here as well.
page::Page plain_page(std::string scene_name, std::string title) {
    return page::scene(page::main_component<pellora_base>(std::move(scene_name)), std::move(title));
}

/// A link whose address is not set is left out.
void link(SceneObject& parent, const std::string& address, std::string event, std::string text,
          std::string_view icon_name) {
    // Returns before anything is created, so the card, which is as high as its children need,
    // closes up without a gap.
    if (address.empty()) return;
    button(parent, std::move(event), std::move(text), sized(396), ButtonStyle::Secondary, icon_name);
}

void info_scene() {
    const Settings& settings = Settings::get_instance();
    // The full rows of a card are 64 narrower than the card: 396 in one of 460, 556 in one of 620.
    // Change both together.
    SceneObject& box = page::card(plain_page("pellora_info", "About the player").body, "card", 460);
    page::logo(box, sized(220, 56));
    page::card_text(box, "description", "A player for 360° and VR tours", 26);
    page::card_text(box, "version", "Version " + Core::get_instance().app_version(), 20, TextStyle::Caption);
    link(box, settings.product_url, "on_pellora", "Pellora on the web", "public");
    link(box, settings.web_url, "on_web", "The makers", "business");
    SceneObject& buttons = page::card_buttons(box);
    // Two buttons of 192 take 384, which leaves 12 of the 396 for the space between them.
    button(buttons, "on_shared", "Share", sized(192), ButtonStyle::Secondary, "share");
    button(buttons, "on_feedback", "Feedback", sized(192), ButtonStyle::Secondary, "chat_bubble_outline");
}

void shared_scene() {
    const Settings& settings = Settings::get_instance();
    SceneObject& box = page::card(plain_page("pellora_shared", "Share").body, "card", 460);
    page::card_icon(box, "favorite_border");
    // The reference is kept because the share button below rewrites this row.
    Text& text = page::card_text(box, "text", "Enjoyed the tour? Let others know.", 32);
    // The desktop shares through the clipboard, which shows nothing of its own.
    button(box, "on_share", "Tell a friend", sized(396), ButtonStyle::Primary, "share").on_click.add([&text] {
        // The captured reference stays valid after this function returns, because the text belongs
        // to the same card as the button.
        text.text = "The invitation is on the clipboard.";
    });
    button(box, "on_rate", "Rate the player", sized(396), ButtonStyle::Secondary, "star_border");
    // Either of these two rows may be missing, depending on the settings; the buttons above are
    // always there.
    link(box, settings.like_url, "on_like", "Like our page", "thumb_up");
    link(box, settings.twitter_url, "on_twitter", "Follow us", "rss_feed");
}

// Both level scenes offer the same two choices and differ in scene name and title alone, so a
// change here reaches both.
void level_menu(std::string scene_name, std::string title) {
    const page::Page page = plain_page(std::move(scene_name), std::move(title));
    SceneObject& choices = row(page.body, "choices", at({0, 24}, {880, 240}), theme::margin).object();
    page::choice(choices, "on_home", "panorama_horizontal", "The tour", "Go to the project's home");
    page::choice(choices, "on_finder", "video_library", "My videos", "Play a video from this device");
}

void feedback_scene() {
    const page::Page page = page::scene(page::main_component<pellora_feedback>("pellora_feedback"), "Feedback");
    SceneObject& box = page::card(page.body, "card", 620);
    page::card_icon(box, "chat_bubble_outline");
    page::card_text(box, "title", "What do you think?", 32, TextStyle::Heading);
    // The rename applies to the text object inside the field; the field itself keeps the name
    // "feedback_input".
    input_field(box, "feedback_input", "Write a note", sized(556, 48)).label->object().name = "feedback_text";
    page::card_text(box, "small_print", "Your note stays on this device.", 20, TextStyle::Caption);
    SceneObject& buttons = page::card_buttons(box);
    button(buttons, "on_feedback_send", "Done", sized(180), ButtonStyle::Primary);
    spinner(buttons, "loading", sized(36, 36));
}

void feedback_completed_scene() {
    const page::Page page =
        page::scene(page::main_component<pellora_feedback_completed>("pellora_feedback_completed"), "Feedback");
    SceneObject& box = page::card(page.body, "card", 620);
    page::card_icon(box, "format_quote");
    // Starts empty with a fixed height of 96, so the rows below do not move when a text is put in.
    page::card_text(box, "feedback_result_text", "", 96).font_size = theme::heading_size;
    page::card_text(box, "small_print", "Thank you. Nothing has been sent: your note stays on this device.", 20,
                    TextStyle::Caption);
    button(page::card_buttons(box), "on_home", "Home", sized(180), ButtonStyle::Primary, "home");
}

}  // namespace

DEFINE_SCENE("pellora_info", info_scene);
DEFINE_SCENE("pellora_shared", shared_scene);
// The level scenes need a lambda to pass their name and title; the name given to `level_menu`
// repeats the scene's.
DEFINE_SCENE("pellora_main_static", [] { level_menu("pellora_main_static", "Pictures"); });
DEFINE_SCENE("pellora_main_movie", [] { level_menu("pellora_main_movie", "Videos"); });
DEFINE_SCENE("pellora_feedback", feedback_scene);
DEFINE_SCENE("pellora_feedback_completed", feedback_completed_scene);

}  // namespace pellora
