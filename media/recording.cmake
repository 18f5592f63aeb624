# Screen recording of a play: X11 capture, FFmpeg encoding into AVI.
