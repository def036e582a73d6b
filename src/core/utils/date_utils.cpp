#include "core/utils/date_utils.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "engine/base/time.h"

namespace pellora {
namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 6> tokens{"yyyy", "MM", "dd", "HH", "mm", "ss"};
/// The number of each token.
using Calendar = std::array<int, tokens.size()>;

Calendar to_calendar(DateTime time) {
    const auto midnight = floor<days>(time);
    const year_month_day date(midnight);
    const auto second = static_cast<int>(floor<seconds>(time - midnight).count());
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), second / 3600, second / 60 % 60,
            second % 60};
}

std::optional<DateTime> parse(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return std::nullopt;
    Calendar numbers{};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        numbers[i] = parse_int(text.substr(pattern.find(tokens[i]), tokens[i].size())).value_or(0);
    }
    const DateTime time = sys_days(year(numbers[0]) / numbers[1] / numbers[2]) + hours(numbers[3]) +
                          minutes(numbers[4]) + seconds(numbers[5]);
    // Only a real date with the right separators is written back as it was read.
    if (DateUtils::to_string_with_format(time, pattern) != text) return std::nullopt;
    return time;
}

seconds zone_offset(DateTime time) {
    const std::time_t moment = floor<seconds>(time).time_since_epoch().count();
    std::tm local{};
    localtime_r(&moment, &local);
    return seconds(local.tm_gmtoff);
}

}  // namespace

namespace DateUtils {

DateTime utc_now() {
    return DateTime(milliseconds(engine::time::utc_milliseconds()));
}

DateTime local_now() {
    return utc_now() + zone_offset(utc_now());
}

std::string to_string_with_format(DateTime time, std::string_view pattern) {
    const Calendar numbers = to_calendar(time);
    std::string text(pattern);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        text = replace_all(text, tokens[i], format_padded(numbers[i], static_cast<int>(tokens[i].size())));
    }
    return text;
}

std::string to_string(DateTime time) {
    return to_string_with_format(time, format);
}

std::string to_safe_string(DateTime time) {
    return to_string_with_format(time, safe_format);
}

std::string to_safe_date_string(DateTime time) {
    return to_string_with_format(time, safe_date_format);
}

std::string to_compact_date_string(DateTime time) {
    return to_string_with_format(time, compact_date_format);
}

std::optional<DateTime> from_string(std::string_view text) {
    return parse(text, format);
}

std::optional<DateTime> from_safe_string(std::string_view text) {
    return parse(text, safe_format);
}

int to_unixtime(DateTime time) {
    return static_cast<int>(duration_cast<seconds>(time.time_since_epoch()).count());
}

std::string millisecond_to_mm_ss(int milliseconds) {
    return concat(milliseconds / 60000, ":", format_padded(milliseconds / 1000 % 60, 2));
}

}  // namespace DateUtils

std::string DateTimeExtension::debug_second_ms_string(DateTime time) {
    const auto within_minute = (time - floor<minutes>(time)).count();
    return concat(within_minute / 1000, ".", within_minute % 1000, " ");
}

void GlobalizationUtils::debug_print() {
    const char* language = std::getenv("LANG");
    log::debug(language ? language : "");
}

int GlobalizationUtils::get_timezone_value() {
    return static_cast<int>(abs(duration_cast<hours>(zone_offset(sys_days(2015y / 1 / 1)))).count());
}

}  // namespace pellora
