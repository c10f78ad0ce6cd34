#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <source_location>
#include <type_traits>

namespace TestControls {

// What the test gets in place of a control that is not there: an object of the
// asked-for type that nobody sees. It lives as long as the window it was asked
// of, like the control would have.
template <typename T>
T* standIn(const QObject* parent) {
    static_assert(
        !std::is_abstract_v<T>,
        "control<T>: ask for a concrete class, so that a missing control can be stood in for");
    auto* object = new T;
    if constexpr (std::is_base_of_v<QWidget, T>) object->hide();
    if (parent != nullptr)
        QObject::connect(parent, &QObject::destroyed, object, [object] { delete object; });
    return object;
}

inline QString windowName(const QObject* parent) {
    if (parent == nullptr) return QStringLiteral("<nincs ablak>");
    if (!parent->objectName().isEmpty()) return parent->objectName();
    return QString::fromLatin1(parent->metaObject()->className());
}

inline void reportMissing(const QObject* parent, const QString& name,
                          const std::source_location& where) {
    const QString message =
        QStringLiteral("nincs ilyen vezérlő: %1 (%2)").arg(name, windowName(parent));
    QTest::qFail(qPrintable(message), where.file_name(), static_cast<int>(where.line()));
}

}  // namespace TestControls

// The control called name in parent. A missing one fails the running test with
// its name, at the line that asked for it; the test then goes on with a stand-in
// nobody sees, so a renamed control costs one failed test and not the whole test
// program. (Qt Test before 6.8 cannot end a test from inside a helper.)
template <typename T>
T* control(const QObject* parent, const QString& name,
           const std::source_location where = std::source_location::current()) {
    if (parent != nullptr)
        if (T* found = parent->findChild<T*>(name)) return found;
    TestControls::reportMissing(parent, name, where);
    return TestControls::standIn<T>(parent);
}

template <typename T>
T* control(const QObject& parent, const QString& name,
           const std::source_location where = std::source_location::current()) {
    return control<T>(&parent, name, where);
}
