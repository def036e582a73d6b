#pragma once

#include "core/prelude.h"

namespace pellora {

class InstanceHolder;
class PelloraBase;
class PelloraFile;

/// How an edit reaches the record, the console and the screen.
namespace write_back {

/// Stores the value in the field that the binding names, and for a file also in that field's companions. A value that
/// does not fit the field changes and sends nothing.
void set_value_and_sync(const InstanceHolder& binding, const Value& value);

/// Makes a marker's objects anew, so that they show what it holds now.
void redraw(PelloraBase& record);

/// The project's record of that file; `file` itself joins the project when it has none yet.
PelloraFile& add_to_project(PelloraFile& file);

/// Deactivates the record; it stays in the project.
void set_remove(PelloraBase& record);

/// Replaces a marker by a copy of another class. Nothing changes until the console has stored the copy.
void set_convert(PelloraBase& record, const std::string& to_class_name);

}  // namespace write_back
}  // namespace pellora
