/*
 * Hands each leftover straight to the current recorder with its context pointer, which must stay
 * valid until the recorder is replaced.
 */
#include "actions/RunLeftovers.h"

namespace ovrin {

namespace {
LeftoverRecorder g_recorder = nullptr;
void* g_context = nullptr;
}  // namespace

void SetLeftoverRecorder(LeftoverRecorder recorder, void* context) {
    g_recorder = recorder;
    g_context = context;
}

void RecordLeftover(LeftKind kind, const std::string& path) {
    if (g_recorder != nullptr) g_recorder(kind, path, g_context);
}

}  // namespace ovrin
