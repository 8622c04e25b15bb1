#pragma once
// The start-up of the layers above the interview: each registers its
// classes (and writers) here, once, before the first export runs.
void RegisterApiLayers();
