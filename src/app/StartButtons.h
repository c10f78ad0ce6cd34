#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The five start buttons of the main window: their names, captions, places in
// the tree and balloon texts.
struct StartButton {
    QString name;
    QString caption;
    // Row (0 top) and the parent the joining line leads to (empty for the top).
    int row = 0;
    QString parent;
    QStringList balloon;  // lines, joined with line feeds

    QString balloonText() const { return balloon.join(u'\n'); }
};

namespace StartButtons {
inline const QString kRegister = QStringLiteral("BtnBizonylatFo");
inline const QString kNewRequest = QStringLiteral("BtnUjBeadvany");
inline const QString kStoredRequest = QStringLiteral("BtnTaroltBeadvany");
inline const QString kNewCompany = QStringLiteral("BtnUjCeghez");
inline const QString kStoredCompany = QStringLiteral("BtnTaroltCeghez");

// Top to bottom, left to right.
const std::vector<StartButton>& all();
const StartButton* find(const QString& name);
}  // namespace StartButtons
