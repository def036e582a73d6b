#pragma once

#include <chrono>

#include "core/prelude.h"

namespace pellora {

/// A calendar time without a zone.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

namespace DateUtils {

// Patterns know yyyy, MM, dd, HH, mm and ss; everything else stands for itself.
inline constexpr std::string_view format = "yyyy/MM/dd HH:mm:ss", safe_format = "yyyyMMdd-HH-mm-ss";
inline constexpr std::string_view safe_date_format = "yyyy-MM-dd", compact_date_format = "yyyyMMdd";

/// The time of this frame, in UTC and on the device's wall clock.
DateTime utc_now();
DateTime local_now();

std::string to_string_with_format(DateTime time, std::string_view pattern);
std::string to_string(DateTime time);
std::string to_safe_string(DateTime time);
std::string to_safe_date_string(DateTime time);
std::string to_compact_date_string(DateTime time);
/// Nothing unless the text is a real date in exactly that format.
std::optional<DateTime> from_string(std::string_view text);
std::optional<DateTime> from_safe_string(std::string_view text);

int to_unixtime(DateTime time);
/// "1:05", "60:00".
std::string millisecond_to_mm_ss(int milliseconds);

}  // namespace DateUtils

namespace DateTimeExtension {
/// The second and the millisecond: "7.45 ".
std::string debug_second_ms_string(DateTime time);
}  // namespace DateTimeExtension

namespace GlobalizationUtils {
void debug_print();
/// Whole hours between local time and UTC at the start of 2015, without a sign.
int get_timezone_value();
}  // namespace GlobalizationUtils

}  // namespace pellora
