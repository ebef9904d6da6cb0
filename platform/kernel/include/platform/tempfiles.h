#pragma once
// Temporary files and folders: created exclusively, mode 0700 (0600 for
// files), never through an existing link.
#include <string>

namespace platform {

// Creates a new empty file in `folder` (the system's temporary folder when
// empty) whose name starts with `prefix`. Returns its path, or "" on failure.
std::string MakeTempFile(const std::string& prefix, const std::string& folder = "");

// Creates a new folder likewise. Returns its path, or "" on failure.
std::string MakeTempFolder(const std::string& prefix, const std::string& folder = "");

// Whether `name` is one that mkstemp or mkdtemp makes from the template
// `prefix` followed by "XXXXXX".
bool IsTempName(const std::string& name, const std::string& prefix);

// The prefix of the hidden temporaries made beside the file named `name`
// while it is replaced, for `purpose` ("save", "setup"): ".<name>.tavix-<purpose>.",
// followed by "XXXXXX" as a template. Our marker keeps a user's own hidden
// files beside it (".<name>.backup", ".<name>.2024v1") from ever matching. A
// name too long for its temporary to fit a folder entry is cut short.
std::string HiddenTempPrefix(const std::string& name, const std::string& purpose);

// The system's temporary folder ($TMPDIR or /tmp), without a trailing '/'.
std::string TempFolder();

}  // namespace platform
