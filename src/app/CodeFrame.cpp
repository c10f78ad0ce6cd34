/*
 * Shows the old and new code of the row being worked on, in two read-only, right-aligned fields
 * under a title naming the table. The frame starts hidden. begin clears it, sets it in the
 * lower-left corner of its parent and shows it on top. item then updates the title and both fields
 * for each row, and end hides it again. begin and item both handle pending non-input events, so
 * the frame repaints during a long loop while clicks and keys wait.
 */
#include "app/CodeFrame.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int kMargin = 12;

QLineEdit* codeField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    // Wide enough for ten digits plus 12 pixels of padding, so codes up to ten digits fit without
    // scrolling.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return field;
}

}  // namespace

CodeFrame::CodeFrame(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("fraKodok"));
    setAutoFillBackground(true);
    auto* layout = new QFormLayout(this);
    txtRegiKod = codeField(QStringLiteral("txtRegiKod"), this);
    txtUjKod = codeField(QStringLiteral("txtUjKod"), this);
    layout->addRow(QStringLiteral("Régi kód:"), txtRegiKod);
    layout->addRow(QStringLiteral("Új kód:"), txtUjKod);
    hide();
}

void CodeFrame::begin() {
    setTitle(QString());
    txtRegiKod->clear();
    txtUjKod->clear();
    placeInCorner();
    show();
    raise();
    letWindowsPaint();
}

void CodeFrame::item(const QString& table, qint64 oldCode, qint64 newCode) {
    setTitle(table);
    txtRegiKod->setText(QString::number(oldCode));
    txtUjKod->setText(QString::number(newCode));
    letWindowsPaint();
}

void CodeFrame::end() {
    hide();
}

void CodeFrame::placeInCorner() {
    adjustSize();
    // The table names differ in length; room for the longest keeps the frame still.
    resize(std::max(width(), fontMetrics().horizontalAdvance(QStringLiteral("VA8_9Data")) * 2),
           height());
    const QWidget* area = parentWidget();
    // Sits kMargin pixels from the parent's left and bottom edges; the max keeps the top edge on
    // screen when the parent is shorter than the frame, e.g. a parent 100 high and a frame 120
    // high gives y 0.
    if (area != nullptr) move(kMargin, std::max(0, area->height() - height() - kMargin));
}

void CodeFrame::letWindowsPaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
