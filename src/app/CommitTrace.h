#pragma once

namespace platform {
class Prefs;
}

/// With BRICKFORT_TRACE_PREFS set, every write of the store is announced on stderr the moment it is
/// on disk ("prefs-commit [key, value]"), so the store's kill test knows what a killed run had
/// committed. Without it, nothing.
void traceCommitsWhenAsked(platform::Prefs& prefs);
