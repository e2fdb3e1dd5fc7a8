#pragma once

// Small conveniences for talking UNO from Qt code; include only where UNO is used.

#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <initializer_list>

namespace zorvane {

inline rtl::OUString ascii(const char* text)
{
    return rtl::OUString::createFromAscii(text);
}

inline rtl::OUString toOUString(const QString& text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()),
                         static_cast<sal_Int32>(text.size()));
}

inline QString toQString(const rtl::OUString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getStr()), text.getLength());
}

// A local path as an encoded file URL, the form in which paths go to the office.
inline rtl::OUString fileUrl(const QString& path)
{
    return toOUString(
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

template <typename T> css::uno::Sequence<T> sequenceOf(std::initializer_list<T> items)
{
    return css::uno::Sequence<T>(items.begin(), static_cast<sal_Int32>(items.size()));
}

inline css::beans::PropertyValue property(const char* name, const css::uno::Any& value)
{
    return css::beans::PropertyValue(ascii(name), -1, value,
                                     css::beans::PropertyState_DIRECT_VALUE);
}

// A new instance of a service of the process that context belongs to.
inline css::uno::Reference<css::uno::XInterface>
createService(const css::uno::Reference<css::uno::XComponentContext>& context, const char* service)
{
    return context->getServiceManager()->createInstanceWithContext(ascii(service), context);
}

// The frame (window) that shows a document.
inline css::uno::Reference<css::frame::XFrame>
frameOf(const css::uno::Reference<css::frame::XModel>& document)
{
    return document->getCurrentController()->getFrame();
}

} // namespace zorvane
