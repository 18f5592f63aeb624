// Rendering needs fonts, and fonts need a QGuiApplication.
#include "support/ApplicationEnvironment.h"

#include <QGuiApplication>

namespace {
const auto *const g_env = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QGuiApplication>);
} // namespace
