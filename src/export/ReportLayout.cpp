/*
 * Turns layout text into a ReportLayout and fills its elements in for one record at a time. load
 * reads the file as UTF-8 for parse, which splits each line into words, lets parseLine apply
 * page-wide statements and parseElement add text, box and line elements, then checks that a table
 * was named and each text element's font was declared. place later copies every element, shifts it
 * by the margins and by its band, and has expand fill template fields from the record and page
 * numbers. Parsing stops at the first bad line.
 */
#include "export/ReportLayout.h"

#include "register/MaskText.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Splits a statement into words; a double-quoted word keeps its blanks, and two
// double quotes inside it stand for one. False on an unclosed quote.
bool splitWords(const QString& line, QStringList& words) {
    words.clear();
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace()) ++i;
        if (i >= n) break;
        QString word;
        // A word that starts with a quote runs to the closing quote: "a ""b"" c" gives a "b" c. A
        // quote inside an unquoted word is kept as it is, and text right after a closing quote
        // starts a new word, so "ab"cd gives ab and cd.
        if (line.at(i) == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line.at(i) == u'"') {
                    if (i + 1 < n && line.at(i + 1) == u'"') {
                        word += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line.at(i++);
            }
            if (!closed) return false;
        } else {
            while (i < n && !line.at(i).isSpace()) word += line.at(i++);
        }
        words << word;
    }
    return true;
}

bool toNumber(const QString& word, double& value) {
    bool ok = false;
    value = word.toDouble(&ok);
    return ok;
}

// Always false, so callers can return its result; error may be null.
bool fail(QString* error, const QString& text) {
    if (error != nullptr) *error = text;
    return false;
}

// Case-insensitive; only these four names are known.
std::optional<QPageSize> pageSizeNamed(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("a4")) return QPageSize(QPageSize::A4);
    if (n == QLatin1String("a5")) return QPageSize(QPageSize::A5);
    if (n == QLatin1String("letter")) return QPageSize(QPageSize::Letter);
    if (n == QLatin1String("legal")) return QPageSize(QPageSize::Legal);
    return std::nullopt;
}

std::optional<Qt::Alignment> alignmentNamed(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("left")) return Qt::AlignLeft;
    if (n == QLatin1String("center")) return Qt::AlignHCenter;
    if (n == QLatin1String("right")) return Qt::AlignRight;
    return std::nullopt;
}

// Strings that read as numbers count by their value, others by being non-blank: "0" and " 0.00 "
// are unset, "abc" is set. Other types count as set when they convert to a non-zero number.
bool isSet(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool number = false;
        const double d = text.toDouble(&number);
        return number ? d != 0.0 : !text.isEmpty();
    }
    return value.toDouble() != 0.0;
}

// Whole doubles lose their fraction, so 12.0 shows as 12; anything else goes through ShownMaskText
// as text.
QString shown(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d))) return QString::number(qint64(d));
    }
    return ShownMaskText(value.toString());
}

}  // namespace

std::optional<ReportLayout> ReportLayout::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The message is the path, a colon and the device's error text.
        fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return parse(QString::fromUtf8(file.readAll()), error);
}

// Lines are numbered over the whole text, blank and comment lines included, so a reported number
// matches the file; trimming also drops the carriage return of CRLF files.
std::optional<ReportLayout> ReportLayout::parse(const QString& text, QString* error) {
    ReportLayout layout;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        QStringList words;
        QString problem;
        // parseLine's result is not needed here, since every failing path sets problem.
        if (!splitWords(line, words))
            problem = QStringLiteral("lezáratlan idézőjel");
        else
            layout.parseLine(words, &problem);
        if (!problem.isEmpty()) {
            fail(error, QStringLiteral("%1. sor: %2").arg(i + 1).arg(problem));
            return std::nullopt;
        }
    }
    if (layout.table_.isEmpty()) {
        fail(error, QStringLiteral("hiányzik a \"table\" sor"));
        return std::nullopt;
    }
    // Fonts are checked only after the whole file, so a font line may follow the text lines that
    // use it.
    for (const Element& element : layout.elements_) {
        if (element.placed.kind == PlacedElement::Kind::Text &&
            !layout.fonts_.contains(element.placed.font)) {
            fail(error, QStringLiteral("ismeretlen betűtípus: %1").arg(element.placed.font));
            return std::nullopt;
        }
    }
    return layout;
}

bool ReportLayout::parseLine(const QStringList& words, QString* error) {
    // Keywords ignore case. Later report, table, order, page, margins and slots lines overwrite
    // earlier ones, a font of the same name is replaced, and joins add up.
    const QString keyword = words.first().toLower();
    const int args = static_cast<int>(words.size()) - 1;
    if (keyword == QLatin1String("report")) {
        if (args != 1) return fail(error, QStringLiteral("report \"cím\""));
        title_ = words.at(1);
    } else if (keyword == QLatin1String("table") || keyword == QLatin1String("order")) {
        if (args != 1 || !IsReportIdentifier(words.at(1)))
            return fail(error, QStringLiteral("%1 NÉV").arg(keyword));
        (keyword == QLatin1String("table") ? table_ : orderBy_) = words.at(1);
    } else if (keyword == QLatin1String("join")) {
        if (args != 2 || !IsReportIdentifier(words.at(1)) || !IsReportIdentifier(words.at(2)))
            return fail(error, QStringLiteral("join TÁBLA OSZLOP"));
        joins_ << ReportJoin{words.at(1), words.at(2)};
    } else if (keyword == QLatin1String("page")) {
        // A page line without orientation resets it to portrait, even after an earlier landscape.
        const auto size = args >= 1 ? pageSizeNamed(words.at(1)) : std::nullopt;
        if (!size || args > 2)
            return fail(error, QStringLiteral("page A4|A5|Letter|Legal [portrait|landscape]"));
        pageSize_ = *size;
        orientation_ = QPageLayout::Portrait;
        if (args == 2) {
            const QString o = words.at(2).toLower();
            if (o == QLatin1String("landscape"))
                orientation_ = QPageLayout::Landscape;
            else if (o != QLatin1String("portrait"))
                return fail(error, QStringLiteral("portrait vagy landscape"));
        }
    } else if (keyword == QLatin1String("margins")) {
        double m[4];
        if (args != 4) return fail(error, QStringLiteral("margins BAL FELSŐ JOBB ALSÓ"));
        for (int i = 0; i < 4; ++i)
            if (!toNumber(words.at(i + 1), m[i])) return fail(error, QStringLiteral("szám kell"));
        // QMarginsF takes left, top, right, bottom, the order the statement is written in.
        margins_ = QMarginsF(m[0], m[1], m[2], m[3]);
    } else if (keyword == QLatin1String("font")) {
        // Example: font F "Arial, Helvetica" 9 bold gives families Arial and Helvetica, 9 points,
        // bold. Blank family entries are dropped; styles may come in any order.
        ReportFont font;
        if (args < 3 || !toNumber(words.at(3), font.pointSize) || font.pointSize <= 0)
            return fail(error, QStringLiteral("font NÉV \"család\" MÉRET [bold] [italic]"));
        for (const QString& family : words.at(2).split(u',')) {
            if (!family.trimmed().isEmpty()) font.families << family.trimmed();
        }
        for (int i = 4; i <= args; ++i) {
            const QString style = words.at(i).toLower();
            if (style == QLatin1String("bold"))
                font.bold = true;
            else if (style == QLatin1String("italic"))
                font.italic = true;
            else
                return fail(error, QStringLiteral("ismeretlen betűstílus: %1").arg(words.at(i)));
        }
        fonts_.insert(words.at(1), font);
    } else if (keyword == QLatin1String("slots")) {
        double count = 0;
        // The count must lie from 1 to 99 and is truncated, so 2.5 gives 2. Bands are counted when
        // placed, so a later slots line also changes the slot elements read before it.
        if (args != 3 || !toNumber(words.at(1), count) || !toNumber(words.at(2), slotTop_) ||
            !toNumber(words.at(3), slotPitch_) || count < 1 || count > 99)
            return fail(error, QStringLiteral("slots DARAB FELSŐ LÉPÉS"));
        slotCount_ = static_cast<int>(count);
    } else if (keyword == QLatin1String("slot")) {
        if (slotCount_ == 0)
            return fail(error, QStringLiteral("a \"slot\" elem előtt \"slots\" kell"));
        // Drops the keyword; the rest is an ordinary element, marked as belonging to the band.
        return parseElement(words.mid(1), true, error);
    } else {
        // Any other keyword is taken as an element kind.
        return parseElement(words, false, error);
    }
    return true;
}

bool ReportLayout::parseElement(const QStringList& words, bool inSlot, QString* error) {
    if (words.isEmpty()) return fail(error, QStringLiteral("üres elem"));
    const QString kind = words.first().toLower();
    Element element;
    element.inSlot = inSlot;
    double v[4];
    if (kind == QLatin1String("text")) {
        // kind, X, Y, W, H, FONT, ALIGN, an optional frame and the template make 8 or 9 words; the
        // template is always the last one.
        if (words.size() < 8 || words.size() > 9)
            return fail(error,
                        QStringLiteral("text X Y SZÉL MAG BETŰ IGAZÍTÁS [frame] \"szöveg\""));
        for (int i = 0; i < 4; ++i)
            if (!toNumber(words.at(i + 1), v[i])) return fail(error, QStringLiteral("szám kell"));
        const auto alignment = alignmentNamed(words.at(6));
        if (!alignment) return fail(error, QStringLiteral("left, center vagy right"));
        if (words.size() == 9 && words.at(7).toLower() != QLatin1String("frame"))
            return fail(error, QStringLiteral("ismeretlen jelző: %1").arg(words.at(7)));
        element.placed.kind = PlacedElement::Kind::Text;
        element.placed.rect = QRectF(v[0], v[1], v[2], v[3]);
        element.placed.font = words.at(5);
        // Text is always centred vertically in its rect.
        element.placed.alignment = *alignment | Qt::AlignVCenter;
        element.placed.frame = words.size() == 9;
        element.placed.text = words.last();
    } else if (kind == QLatin1String("box") || kind == QLatin1String("line")) {
        if (words.size() != 5) return fail(error, QStringLiteral("%1 négy számmal").arg(kind));
        for (int i = 0; i < 4; ++i)
            if (!toNumber(words.at(i + 1), v[i])) return fail(error, QStringLiteral("szám kell"));
        if (kind == QLatin1String("box")) {
            element.placed.kind = PlacedElement::Kind::Box;
            element.placed.rect = QRectF(v[0], v[1], v[2], v[3]);
        } else {
            element.placed.kind = PlacedElement::Kind::Line;
            // The rect's corners carry the line's two ends rather than a box.
            element.placed.rect = QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
        }
    } else {
        return fail(error, QStringLiteral("ismeretlen sor: %1").arg(words.first()));
    }
    elements_ << element;
    return true;
}

QPageLayout ReportLayout::pageLayout() const {
    // The paper has no margins so drawing can reach its edge; the layout's margins are applied by
    // place as an offset instead.
    return QPageLayout(pageSize_, orientation_, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QList<PlacedElement> ReportLayout::place(const ReportRecord& record, int page, int pages) const {
    QList<PlacedElement> placed;
    const QPointF origin(margins_.left(), margins_.top());
    for (const Element& element : elements_) {
        // Example: with margins top 12 and slots 3 40 8, a slot element at Y 2 lands at 54, 62 and
        // 70; elements outside the band are placed once with slot 0, so their "#" stays as
        // written.
        const int bands = element.inSlot ? slotCount_ : 1;
        for (int band = 1; band <= bands; ++band) {
            PlacedElement out = element.placed;
            QPointF shift = origin;
            if (element.inSlot) shift += QPointF(0, slotTop_ + (band - 1) * slotPitch_);
            out.rect.translate(shift);
            if (out.kind == PlacedElement::Kind::Text)
                out.text = expand(out.text, record, element.inSlot ? band : 0, page, pages);
            placed << out;
        }
    }
    return placed;
}

QString ReportLayout::expand(const QString& text, const ReportRecord& record, int slot, int page,
                             int pages) {
    QString out;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        // A doubled brace is one literal brace: "{{x}}" gives {x}. A lone "}" is copied as it is.
        if ((c == u'{' || c == u'}') && i + 1 < n && text.at(i + 1) == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != u'{') {
            out += c;
            ++i;
            continue;
        }
        const int close = text.indexOf(u'}', i + 1);
        // An unclosed brace leaves the rest of the template unchanged.
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        QString field = text.mid(i + 1, close - i - 1);
        i = close + 1;
        QString mark;
        // Text after the first "?" is kept exactly, not trimmed or upper-cased: {QTY?pcs} gives
        // pcs when QTY is set, nothing otherwise.
        const int question = field.indexOf(u'?');
        const bool conditional = question >= 0;
        if (conditional) {
            mark = field.mid(question + 1);
            field = field.left(question);
        }
        field = field.trimmed().toUpper();
        // "#" becomes the band number after upper-casing, so {item#} in band 3 reads ITEM3.
        if (slot > 0) field.replace(u'#', QString::number(slot));
        QVariant value;
        // PAGE and PAGES win over record fields of the same name.
        if (field == QLatin1String("PAGE"))
            value = page;
        else if (field == QLatin1String("PAGES"))
            value = pages;
        else
            value = record.value(field);
        out += conditional ? (isSet(value) ? mark : QString()) : shown(value);
    }
    return out;
}
