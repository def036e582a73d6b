#include "core/utils/time_utils.h"

#include "engine/base/time.h"

namespace pellora::TimeUtils {
namespace {

constexpr std::int64_t year_1_to_1970 = 62'135'596'800'000;
constexpr std::int64_t period = 1'000'000'000;

}  // namespace

int now_in_milliseconds() {
    return static_cast<int>((engine::time::steady_utc_milliseconds() + year_1_to_1970) % period);
}

int elapsed_in_milliseconds(int stamp) {
    const std::int64_t elapsed = std::int64_t{now_in_milliseconds()} - stamp;
    return static_cast<int>((elapsed % period + period) % period);
}

}  // namespace pellora::TimeUtils
