#pragma once
// The installed families that stand in for the form's typefaces: the main
// window, its own font configuration and the help window ask for these.

// Arial's metrics, so the form's text fits as it was drawn.
inline constexpr const char* kLiberationSans = "Liberation Sans";
// The same metrics under the name another Debian package gives them.
inline constexpr const char* kArimo = "Arimo";
// Wider, but always there, and it has every glyph the keys need.
inline constexpr const char* kDejaVuSans = "DejaVu Sans";
