#pragma once

// The video length moved to the media library; this name stays for the catalogue.
#include "media/VideoLength.h"
