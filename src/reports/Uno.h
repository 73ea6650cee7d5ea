#pragma once

// What the office layer's sources share on the UNO side; only they include it, since it needs
// the office's SDK.

#include "CalcDoc.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/uno/Exception.hpp>

#include <QFileInfo>
#include <QUrl>

#include <initializer_list>

namespace Uno {

using com::sun::star::uno::Any;
using com::sun::star::uno::Reference;
using com::sun::star::uno::Sequence;
using rtl::OUString;

inline OUString U(const QString &s)
{
    return OUString(reinterpret_cast<const sal_Unicode *>(s.utf16()), s.size());
}

inline OUString U(const char *ascii)
{
    return OUString::createFromAscii(ascii);
}

inline QString Q(const OUString &s)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(s.getStr()), s.getLength());
}

inline OUString FileUrl(const QString &file)
{
    return U(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

template <typename T> Sequence<T> Seq(std::initializer_list<T> items)
{
    return Sequence<T>(items.begin(), sal_Int32(items.size()));
}

inline com::sun::star::beans::PropertyValue Property(const char *name, const Any &value)
{
    com::sun::star::beans::PropertyValue p;
    p.Name = U(name);
    p.Value = value;
    return p;
}

// Runs one piece of office work; an exception of the office becomes EOfficeError.
template <typename F> auto Guarded(F &&work) -> decltype(work())
{
    try {
        return work();
    } catch (const com::sun::star::uno::Exception &e) {
        const QString text = Q(e.Message).trimmed();
        throw EOfficeError(text.isEmpty() ? QStringLiteral("Офис не ответил на вызов.") : text);
    }
}

// Loads a spreadsheet document into the office; EOfficeError when it cannot be loaded or is no
// spreadsheet.
std::unique_ptr<TCalcDoc>
LoadDocument(const Reference<com::sun::star::frame::XComponentLoader> &desktop, const OUString &url,
             const Sequence<com::sun::star::beans::PropertyValue> &args);

} // namespace Uno
