// SPDX-License-Identifier: MIT
#include "helpengine/LinkTarget.h"

#include "helpengine/InsideNames.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

namespace tarvel::help {

TLinkTarget LinkTarget(const QUrl& base, const QUrl& link) {
    if (!link.isValid()) {
        return {};
    }
    const QString scheme = link.scheme().toLower();
    if (scheme.isEmpty() || scheme == QLatin1String(kChmScheme) || IsWindowsViewerScheme(scheme)) {
        const QString path = InsidePath(base, link);
        // InsidePath() gives an empty path for a name it refuses, and the default result is
        // Ignored.
        if (path.isEmpty()) {
            return {};
        }
        return {TLinkTarget::TKind::Inside, InsideUrl(path, link.fragment(QUrl::FullyDecoded))};
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Without a host a browser may take the path for a local file.
        if (link.host().isEmpty()) {
            return {};
        }
        return {TLinkTarget::TKind::Desktop, link};
    }
    if (scheme == QLatin1String("mailto")) {
        // Addresses only; of the query, the subject and the body: a mail
        // program may act on others (attach=, a copy to someone else).
        static const QRegularExpression kAddress(
            QStringLiteral(R"(^[^\s?&#/\\<>"'%:;]+@[^\s?&#/\\<>"'%:;@]+$)"));
        const QString addresses = link.path(QUrl::FullyDecoded);
        // One address that fails the pattern drops the whole link. The text was decoded first, so
        // a "?" written as "%3F" is caught too. Empty parts are skipped, so a link with no address
        // passes.
        for (const QString& address : addresses.split(u',', Qt::SkipEmptyParts)) {
            if (!kAddress.match(address.trimmed()).hasMatch()) {
                return {};
            }
        }
        // The link is built anew rather than edited, so a fragment or another query key has no way
        // into it.
        QUrl mail;
        mail.setScheme(QStringLiteral("mailto"));
        mail.setPath(addresses, QUrl::DecodedMode);
        QStringList kept;
        bool subject = false;
        bool body = false;
        for (const auto& [key, value] : QUrlQuery(link).queryItems(QUrl::FullyDecoded)) {
            const QString lower = key.toLower();
            // Any other key also binds to body here, but the next test skips it before the flag is
            // set. The first subject and the first body win.
            bool& seen = lower == QLatin1String("subject") ? subject : body;
            if ((lower != QLatin1String("subject") && lower != QLatin1String("body")) || seen) {
                continue;
            }
            seen = true;
            // Encoding the decoded value again keeps it one value: "a&attach=x" becomes
            // "a%26attach%3Dx", not a second key.
            kept << lower + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
        if (!kept.isEmpty()) {
            mail.setQuery(kept.join(u'&'), QUrl::StrictMode);
        }
        return {TLinkTarget::TKind::Desktop, mail};
    }
    return {};
}

}  // namespace tarvel::help
