// The file actions tell what they had to leave: a file they could not
// delete, a tree folder that stayed, an entry they may not act on.
#pragma once

#include <string>

namespace ovrin {

enum class LeftKind { File, Folder, Unsafe };

using LeftoverRecorder = void (*)(LeftKind kind, const std::string& path, void* context);

// One recorder at a time (the cleaning run's); null stops recording.
void SetLeftoverRecorder(LeftoverRecorder recorder, void* context);
void RecordLeftover(LeftKind kind, const std::string& path);

}  // namespace ovrin
