// Widgets need a QApplication.
#include "support/ApplicationEnvironment.h"

#include <QApplication>

namespace {
const auto *const g_env = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);
} // namespace
