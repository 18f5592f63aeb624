# GStreamer wrappers: pipelines, caps probes, the preview and camera sources.
