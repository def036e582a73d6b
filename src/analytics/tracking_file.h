#pragma once

#include <string>

/// The file on external storage that keeps a project's end-user tracking records, one to a line.
namespace pellora::tracking_file {

/// Written off the main thread, in the order of the calls.
void append(std::string record);

}  // namespace pellora::tracking_file
