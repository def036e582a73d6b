/*
 * Assembles a bilingual tour of five scenes out of rendered places, synthesised sound and a short
 * film. Photos of four places come first, because the gallery is built from them; the film
 * follows, and then each scene adds its panorama or film, links, hotspots and extras to one
 * project. Records refer to one another by id strings put together from the scene's name, so an id
 * must be spelled alike wherever it is used. English text goes into the records themselves, and
 * French into separate translation records.
 */
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "engine/text/font.h"
#include "model/branding_id.h"
#include "samples/film.h"
#include "samples/samples.h"
#include "samples/scenery/places.h"

namespace pellora::samples {
namespace {

using scenery::Place;

constexpr Size photo_size{720, 480};
constexpr int wave_seconds = 4, film_seconds = 16;
constexpr int home_with_pictures = 2;

/// A text in the tour's two languages.
struct Words {
    const char *english, *french;
};

// Both languages keep the same cue times. The last cue ends at 11 seconds, within the film's 16.
constexpr Words subtitles = {R"(1
00:00:00,500 --> 00:00:05,000
The sun sets behind Lantern Isle.

2
00:00:06,000 --> 00:00:11,000
Drag to look around: this is a 360-degree video.
)",
                             R"(1
00:00:00,500 --> 00:00:05,000
Le soleil se couche derrière l'île aux Lanternes.

2
00:00:06,000 --> 00:00:11,000
Faites glisser pour regarder autour de vous : cette vidéo est à 360 degrés.
)"};

// Good for a single make(): the project and the scene counter carry on from where they are, so a
// second call would add the same records again.
class Tour {
public:
    explicit Tour(int width) : width_(width) {}

    Result<PackageBuilder> make() {
        // The order must match `names` below, which pairs them by index. The sea is photographed
        // here, before the film changes its waves.
        const std::vector<Bitmap> photos = {
            harbour_.photograph(photo_size, euler(-8, 6, 0), 32),
            night_.photograph(photo_size, euler(-13, 0, 0), 56),
            pavilion_.photograph(photo_size, euler(-6, -20, 0), 56),
            sea_.photograph(photo_size, euler(-6, 0, 0), 44),
        };
        const char* names[] = {"harbour", "night", "pavilion", "sea"};
        for (std::size_t i = 0; i < photos.size(); ++i) add_photo(names[i], photos[i]);
        // Until this line gallery_ is an empty place, so its photo and add_gallery() have to come
        // later.
        gallery_ = scenery::gallery(photos);
        add_photo("gallery", gallery_.photograph(photo_size, {}, 60));

        const auto film = film_of_the_sea();
        // A film that can't be encoded ends the whole build with its error, before any scene is
        // added.
        if (!film) return Error{film.error()};
        project_.file("sea_film", "video", ".mp4", *film);

        // The order of these calls is the order of the scenes, as each takes the next number:
        // harbour 0, pavilion 1, gallery 2, sea 3, night 4.
        add_harbour();
        add_pavilion();
        add_gallery();
        add_sea();
        add_night();
        project_.setting(branding_id::home_template, {{"template_level_id", home_with_pictures}});
        project_.setting(branding_id::app_name, "Lantern Isle");
        // The id that add_photo() gave the pavilion's picture.
        project_.setting(branding_id::default_background, {{"file", "pavilion_photo"}});
        project_.setting(branding_id::enable_video_control, true);
        return project_;
    }

private:
    void add_harbour() {
        add_scene("harbour", harbour_, {"The harbour", "Le port"});
        // Markers are given as points in the place's own space and turned into percentages of its
        // panorama, so they stay on their target whatever the picture's width.
        link("harbour", "pavilion", harbour_.percent_of({-20, 4, 40}));
        link("harbour", "sea", harbour_.percent_of({25, 4, 40}));
        link("harbour", "gallery", harbour_.percent_of({0, 7, -35}));
        hotspot("harbour", "welcome", harbour_.percent_of({-7, 9, 56}), {"Welcome", "Bienvenue"},
                {"Welcome to Lantern Isle. Drag to look around, and click a marker to open it or to walk on. Escape "
                 "leads home.",
                 "Bienvenue sur l'île aux Lanternes. Faites glisser pour regarder autour de vous et cliquez sur un "
                 "repère. Échap ramène à l'accueil."});
    }

    void add_pavilion() {
        add_scene("pavilion", pavilion_, {"The pavilion", "Le pavillon"});
        link("pavilion", "gallery", pavilion_.percent_of({20, 4, 36}));
        link("pavilion", "harbour", pavilion_.percent_of({0, 3, -40}));
        hotspot("pavilion", "lighthouse", pavilion_.percent_of({-8, 16, 108}), {"The lighthouse", "Le phare"},
                {"The lighthouse is 21 metres tall. Its lamp was first lit in 1894.",
                 "Le phare mesure 21 mètres. Sa lanterne fut allumée en 1894."},
                {{"image", "harbour_photo"}});

        Synth bells;
        bells.melody({76, 72, 74, 67}, 0.6f).melody({67, 74, 76, 72}, 0.6f, 3);
        project_.file("bells", "audio", ".wav", bells.clip()->encode_wav());
        // Overrides the `stick` that hotspot() sets to true by default.
        hotspot("pavilion", "bells_hotspot", pavilion_.percent_of({-40, 6, 2}), {"Evening bells", "Les cloches"},
                {"Every evening the bells call the boats home.", "Chaque soir, les cloches rappellent les bateaux."},
                {{"audio", "bells"}, {"stick", false}});
    }

    void add_gallery() {
        add_scene("gallery", gallery_, {"The gallery", "La galerie"});
        link("gallery", "pavilion", gallery_.percent_of({6, 0.9f, 0}));
        link("gallery", "harbour", gallery_.percent_of({-3.2f, 0.7f, 6}));
        // Plays the same file that the sea scene shows, so the film is stored once.
        hotspot("gallery", "film_hotspot", gallery_.percent_of({-6, 0.9f, 0}), {"Play the film", "Voir le film"},
                {"", ""}, {{"image", "sea_film"}});
        // Spells out the lock's code in both languages; change it together with `code` below.
        hotspot("gallery", "hint", gallery_.percent_of({3.2f, 0.7f, 6}), {"The locked door", "La porte fermée"},
                {"Set the dials on the door to 2, 1 and 3 to see the northern lights.",
                 "Réglez les cadrans de la porte sur 2, 1 et 3 pour voir les aurores boréales."});

        // A combination lock: the first dial heads the group, and leads on once all three are right. Each turn clicks.
        constexpr int digits = 4, code[] = {2, 1, 3};
        for (int digit = 0; digit < digits; ++digit) project_.picture(concat("digit", digit), dial(digit));
        project_.file("dial_click", "audio", ".wav", Synth().melody({84}, 0.05f).clip()->encode_wav());
        project_.add("effects", {{"_id", "dial_turn"}, {"hash", "dial_turn"}, {"audio0", "dial_click"}});
        for (int i = 0; i < 3; ++i) {
            // No link leads to the night scene; this destination is the way in.
            Json fields{{"input_count", digits},
                        {"input_target", code[i]},
                        {"destination", "night"},
                        {"size", 60},
                        {"effect_press", "dial_turn"}};
            for (int digit = 0; digit < digits; ++digit) fields[concat("icon", digit)] = concat("digit", digit);
            // Ties the second and third dials to the first.
            if (i > 0) fields["relative_input"] = "dial0";
            // The three dials stand side by side at -0.75, 0 and 0.75.
            project_.marker("inputs", concat("dial", i), "gallery",
                            gallery_.percent_of({0.75f * static_cast<float>(i - 1), 1.8f, 6}), fields);
        }
    }

    void add_sea() {
        Synth music;
        music.melody({57, 64, 69, 72, 53, 60, 65, 69, 48, 55, 64, 67, 55, 62, 67, 71}, 0.5f, 0, 0.15f);
        project_.file("sea_music", "audio", ".wav", music.clip()->encode_wav());
        project_.file("sea_subtitles", "text", ".srt", subtitles.english);
        project_.file("sea_subtitles_fr", "text", ".srt", subtitles.french);
        // Goes straight to add_record(), since this scene shows the film and needs no panorama
        // file, which add_scene() would make.
        add_record("sea", {"The open sea", "Le large"},
                   {{"element", "video"},
                    {"file", "sea_film"},
                    {"music", "sea_music"},
                    {"music_volume", 0.6},
                    {"subtitle_file", "sea_subtitles"}});
        // Written out by hand because the translation is a file, while translate() stores a text.
        project_.add("translations",
                     {{"media", "sea"}, {"key", "subtitle_file"}, {"language", "fr"}, {"file", "sea_subtitles_fr"}});
        link("sea", "harbour", sea_.percent_of({4, 6, 45}));
    }

    void add_night() {
        add_scene("night", night_, {"The northern lights", "Les aurores boréales"},
                  {{"question_certified_score", 60},
                   {"question_completed_transition", "navigate_repeat"},
                   {"question_destination", "harbour"}});
        link("night", "gallery", night_.percent_of({4, 7, -24}));
        link("night", "harbour", night_.percent_of({30, 5, 82}));
        // The number after the choices is the right one's index, counted from 0: here 1, red and
        // white. Reordering the choices means changing it too.
        question("What colours is the lighthouse painted?", {"Black and white", "Red and white", "Blue and yellow"}, 1,
                 "Red and white stripes stand out against both sea and sky.");
        question("How many columns does the pavilion have?", {"Eight", "Ten", "Twelve", "Sixteen"}, 2,
                 "Twelve: one for each hour.");
        question("What makes the northern lights glow?",
                 {"Particles from the sun", "Moonlight on ice", "Distant lighthouses"}, 0,
                 "They strike oxygen high in the air, which then glows green.");
    }

    Result<std::string> film_of_the_sea() {
        // Half the panoramas' width. The frame is painted in full once, and after that only the
        // sea is repainted on it for each moment.
        Bitmap frame = sea_.panorama(width_ / 2);
        return encode_film(frame.size(), wave_seconds, film_seconds, [&](float passed) {
            // Changes the shared place and leaves the last phase behind, so a sea picture taken
            // after this would show other waves.
            sea_.wave_phase = passed;
            sea_.repaint_sea(frame);
            return frame;
        });
    }

    static Bitmap dial(int digit) {
        const Vec2 centre(96);
        Bitmap bitmap(Size(centre * 2.0f), Color::clear);
        Painter(bitmap)
            .circle(centre, 92, Color::hex(0xd9ad4c))
            .circle(centre, 80, Color::hex(0x1d2733))
            .text(concat(digit), centre, 130, Color::white, Font::bold().get());
        return bitmap;
    }

    void add_photo(const std::string& scene, const Bitmap& photo) {
        // add_record() names this id as the scene's icon, so each scene needs a photo under its
        // own name.
        project_.file(scene + "_photo", "image", ".jpg", photo.encode_jpeg());
    }

    void add_scene(const std::string& id, Place& place, Words label, Json fields = Json::object()) {
        project_.file(id + "_panorama", "image", ".jpg", place.panorama(width_).encode_jpeg(92));
        // Set on the record's own copy of the fields, and replaces a `file` the caller may have
        // passed.
        fields["file"] = id + "_panorama";
        add_record(id, label, std::move(fields));
    }

    void add_record(const std::string& id, Words label, Json fields) {
        // These keys win over the same ones in `fields`. The counter moves on here, once for each
        // scene, whether it shows a panorama or a film.
        fields.update(
            {{"_id", id}, {"hash", id}, {"label", label.english}, {"icon", id + "_photo"}, {"order", scenes_++}});
        project_.add("medias", std::move(fields));
        translate({{"media", id}}, "label", label.french);
    }

    void link(const std::string& from, const std::string& to, Vec2 percent) {
        project_.link(concat(from, "_to_", to), from, to, percent);
    }

    void hotspot(const std::string& scene, const std::string& id, Vec2 percent, Words label, Words text,
                 const Json& more = Json::object()) {
        Json fields{{"label", label.english},   {"use_label", true}, {"text", text.english},
                    {"use_text", true},         {"text_size", 20},   {"text_align_horizontal", 1},
                    {"text_align_vertical", 1}, {"stick", true}};
        // Comes after the defaults, so whatever the caller passes in `more` replaces them.
        fields.update(more);
        project_.marker("hotspots", id, scene, percent, fields);
        // One record for each translated field, tied to the hotspot by its id.
        translate({{"hotspot", id}}, "label", label.french);
        translate({{"hotspot", id}}, "text", text.french);
    }

    void question(const char* text, const std::vector<std::string>& choices, int answer, const char* explanation) {
        Json record{{"media", "night"},
                    {"question_text", text},
                    {"choice_count", choices.size()},
                    {"answer_choice", answer},
                    {"answer_text", explanation}};
        // Choices become choice_0, choice_1 and so on, numbered like `answer`, so the two agree
        // without a shift.
        for (std::size_t i = 0; i < choices.size(); ++i) record[concat("choice_", i)] = choices[i];
        project_.add("questions", std::move(record));
    }

    // `record` arrives holding just the owner, a medium or a hotspot with its id; `key` names the
    // field that the French text stands in for.
    void translate(Json record, const char* key, const char* french) {
        record.update({{"key", key}, {"language", "fr"}, {"text", french}});
        project_.add("translations", std::move(record));
    }

    // Width of the panoramas in pixels; the film takes half of it.
    int width_;
    int scenes_ = 0;
    PackageBuilder project_{"Lantern Isle", "tour", "lanternisle", "com.example.lanternisle"};
    Place harbour_ = scenery::harbour(), pavilion_ = scenery::pavilion(), night_ = scenery::northern_lights();
    // The gallery has no value yet, because it needs photos of the other places.
    Place sea_ = scenery::open_sea(), gallery_;
};

}  // namespace

Result<PackageBuilder> make_tour(int width) {
    return Tour(width).make();
}

}  // namespace pellora::samples
