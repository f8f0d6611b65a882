#pragma once
// Whether two paths name one file, so that an output never replaces the file it is made from.

#include <QString>

namespace RodPlan {

// True when both paths reach the same file, by its device and inode, through any symbolic links
// and relative steps; also when `output` does not exist yet but its folder and name resolve to
// `input` (a link that dangles now is then no way around the check).
bool IsSameFile(const QString& output, const QString& input);

} // namespace RodPlan
