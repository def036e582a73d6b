#pragma once

#include "engine/assets/bitmap.h"
#include "samples/scenery/sky.h"
#include "samples/scenery/solid.h"

namespace pellora::scenery {

/// Solids in a sea under a sky, and a small ray tracer to see them. Lengths are metres.
class Place {
public:
    struct Lamp {
        Vec3 position, light;
    };

    Sky sky;
    Vec3 eye{0, 1.6f, 0};
    float sea_level = -1;
    /// 0..1; the waves are the same again at 1.
    float wave_phase = 0;
    /// Light that comes from everywhere, besides the sky's.
    Vec3 fill_light;
    std::vector<Lamp> lamps;

    void add(Solid solid, Finish finish);

    /// Equirectangular, with +z in the middle.
    Bitmap panorama(int width);
    /// Paints the lower half of a panorama anew, where the waves have moved.
    void repaint_sea(Bitmap& panorama);
    Bitmap photograph(Size size, Quat heading, float field_of_view);
    /// Where a point lies in the panorama, in percent from its top left.
    Vec2 percent_of(Vec3 point) const;

private:
    /// A box around the solids `first` up to `end`; its two halves follow it, and `next` is the node after them all.
    struct Node {
        Bounds bounds;
        std::size_t first, end, next;
    };

    void sort_into_nodes(std::size_t first, std::size_t end);
    template <class Touches, class Visit>
    void visit_solids(Touches touches, Visit visit) const;
    std::pair<const Solid*, Solid::Hit> first_hit(const Ray& ray, float reach, bool shadows_only) const;
    float openness(Vec3 point, Vec3 normal) const;
    Vec3 light_on(Vec3 point, Vec3 normal) const;
    Vec3 sea(const Ray& ray, float distance, int bounces) const;
    Vec3 trace(const Ray& ray, int bounces) const;
    Bitmap render(Size size, bool smooth_edges, const std::function<Vec3(Vec2)>& direction_at);

    std::vector<Solid> solids_;
    std::vector<Node> nodes_;
};

}  // namespace pellora::scenery
