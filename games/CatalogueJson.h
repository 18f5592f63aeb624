#pragma once

#include "games/CatalogueFile.h"

#include <QJsonObject>

// The catalogue file as JSON for the support tool: {"reserved", "games": [...]},
// each game with the stored fields under their record names.
QJsonObject catalogueToJson(const CatalogueImage &image);
