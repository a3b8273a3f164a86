/*
 * Reads a whole embedded resource into bytes; one that cannot be opened gives nullopt, an empty
 * one an empty vector.
 */
#include "resource.h"

#include <QFile>
#include <span>

namespace components {

// Qt's resources, compiled into the program.
std::optional<std::vector<std::byte>> read_resource(const std::string& name) {
    QFile resource(QString::fromStdString(":/" + name));
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = resource.readAll();
    const auto data =
        std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Copied, because data only views bytes, which ends with this call.
    return std::vector<std::byte>(data.begin(), data.end());
}

} // namespace components
