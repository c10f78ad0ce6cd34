#pragma once

#include "items/ItemModes.h"

#include <QList>
#include <QMap>
#include <QWidget>

class QButtonGroup;
class QPushButton;
class QRadioButton;

// The button column of the items editor, beside its list: "&Vissza", "&Új
// tétel", "&Módosít", "&Töröl", "Újra &sorszám", "V&ágólapra", "TEÁOR import"
// with its sources optImport(0..2) in frameImport, the master list choice
// TEAOR_Style(0..1), "Teáo&r varázsló", "Átsorolás TEÁOR'&25-re", "&Nyomtat"
// and "&NAV-XML fájl" (cmdVB). It reports which button was pressed; what the
// press does is the mode model's to say and the window's to do.
class ItemButtonBar : public QWidget {
    Q_OBJECT

  public:
    explicit ItemButtonBar(QWidget* parent);

    ItemImportSource importSource() const;
    void chooseImportSource(ItemImportSource source);
    // The master list of the imports is the older edition's.
    bool olderEditionChosen() const;
    // The captions of the master list choice, by the years of the editions.
    void nameEditions(const QString& currentYear, const QString& olderYear);
    // Which buttons take input, and whether cmdVB is lit.
    void apply(const ItemControls& controls);

  signals:
    void pressed(ItemButton button);
    // The import source changed: what takes input may change with it.
    void importSourceChosen();

  private:
    QPushButton* add(ItemButton button, const QString& name, const QString& caption,
                     const QString& tip = {});
    void paintStyles();

    QMap<ItemButton, QPushButton*> buttons_;
    QList<QRadioButton*> optImport_;
    QButtonGroup* importGroup_ = nullptr;
    QList<QPushButton*> TEAOR_Style;
    QButtonGroup* styleGroup_ = nullptr;
};
