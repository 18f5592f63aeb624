#pragma once

#include <QRect>
#include <QSize>

namespace media {

// The picture rectangle of a video of the given size in a panel.
using FitVideo = QRect (*)(QSize panel, QSize video);

// Tunes the elements Qt Multimedia's players make, from then on (installed once):
// decoders that can decode smaller do so at about the panel's size (fit gives the
// picture in the panel), and late frames are shown rather than dropped.
void tunePlayerDecoders(FitVideo fit);
// The panel size for the players that open their files next.
void notePlayerPanelSize(QSize size);

} // namespace media
