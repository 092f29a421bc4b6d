#pragma once

#include <QString>

// Where the program's links lead, and the maker's other contact points. The
// maker, its authors and its support line live under the reserved example
// domain; the public sites are their real addresses.
namespace links {
// The maker, Harrowby
inline const QString HarrowbyHomePage = QStringLiteral("https://www.harrowby.example/");
inline const QString SupportEmail = QStringLiteral("support@harrowby.example");
inline const QString SupportMail = QStringLiteral("mailto:") + SupportEmail;
// A number set aside for fiction, so nobody real is rung.
inline const QString SupportPhone = QStringLiteral("01632 960123");

// The authors
inline const QString Authors = QStringLiteral("Orrin Ashdown and Tavis Pengelly");
inline const QString OrrinHomePage = QStringLiteral("https://orrin.harrowby.example/");
inline const QString TavisMail = QStringLiteral("mailto:tavis@harrowby.example");

// Sites worth a visit
inline const QString StartWithLinux = QStringLiteral("http://www.startwithlinux.com/");
inline const QString SGI = QStringLiteral("https://www.sgi.com/");
inline const QString Spunge = QStringLiteral("http://www.spunge.org/");
inline const QString BBCNews = QStringLiteral("https://www.bbc.co.uk/news");
inline const QString CnetDownload = QStringLiteral("https://download.cnet.com/");
} // namespace links
