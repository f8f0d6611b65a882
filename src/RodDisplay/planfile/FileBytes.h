#pragma once
// The bytes of a plan or order file, read whole within the size limit both formats share.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace RodDisplay {

// The bytes of the file at `path`, at most MaxFileBytes; otherwise none, and one message
// "PATH: reason" added to `messages`, the path's control characters escaped. `kind` names the
// file in the message of one too large ("a plan file").
std::optional<QByteArray> FileBytes(const QString& path, const QString& kind,
                                    QStringList& messages);

} // namespace RodDisplay
