#pragma once

#include <QString>

// The words that name the maker and the product, and the compiled-in build
// type. They build the window title, the single-instance key, the theme file
// name and the Qt settings scope.
namespace ProductInfo {

inline const QString kMakerWord = QStringLiteral("Orvane");
inline const QString kProductWord = QStringLiteral("Tarvik");
inline const QString kOrganisationName = QStringLiteral("Orvane Inc");
inline const QString kOrganisationDomain = QStringLiteral("orvane.com");
inline const QString kApplicationName = QStringLiteral("OrvaneTarvik 2.3");

constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 3;
constexpr int kVersionPatch = 2;

} // namespace ProductInfo
