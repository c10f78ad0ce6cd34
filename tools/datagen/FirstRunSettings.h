#pragma once

#include <QString>

// The settings file NETWORK/CEGNET.INI as an installation delivers it: the
// program copy has not been logged into yet, so its first login offers the
// delivered login and a data folder to create.
namespace FirstRunSettings {

// Writes the file anew; false when it cannot be written.
bool write(const QString& path);

}  // namespace FirstRunSettings
