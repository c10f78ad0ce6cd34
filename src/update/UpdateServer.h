#pragma once

#include <QString>
#include <QUrl>

struct Settings;

// The resources of the maker's web server, by path under the server named in
// the settings.
namespace UpdateServer {

inline constexpr char16_t kInfoPath[] = u"/marketing/upgrinfo/orvenyes/upgrinfo.txt";
inline constexpr char16_t kArchivePath[] = u"/marketing/upgrinfo/orvenyes/upgrweb.arj";
inline constexpr char16_t kBannerPath[] = u"/marketing/banners/kelobanners.arj";

QUrl address(const Settings& settings);
QUrl resource(const Settings& settings, const QString& path);
// The detached signature published beside an archive.
QUrl signatureOf(const QUrl& archive);

}  // namespace UpdateServer
