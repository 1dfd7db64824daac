/*
 * Lets the code address panels, controls and menu items by number; PEAKS and MAIN are indices into
 * app.Panel, which holds the actual panel handles.
 */
#pragma once
// Panel, control and menu item numbers the trace display uses, as the panel
// resource file defines them.

inline constexpr int PEAKS = 2;
inline constexpr int MAIN = 5;

inline constexpr int MAIN_CENTER = 3;
inline constexpr int MAIN_SPAN = 6;
inline constexpr int MAIN_MAXFREQ = 14;
inline constexpr int MAIN_MAXLEVEL = 15;
inline constexpr int MAIN_CURSORFREQ = 16;
inline constexpr int MAIN_CURSORLEVEL = 17;
// Cursors 2 and 3 do not continue the numbers of cursor 1 (16 and 17), so their controls cannot be
// reached by adding an offset to those.
inline constexpr int MAIN_CURSOR2FREQ = 22;
inline constexpr int MAIN_CURSOR2LEVEL = 23;
inline constexpr int MAIN_CURSOR3FREQ = 24;
inline constexpr int MAIN_CURSOR3LEVEL = 25;
inline constexpr int MAIN_DELTAFREQ = 26;
inline constexpr int MAIN_DELTALEVEL = 27;
inline constexpr int MAIN_GRAPH = 28;
inline constexpr int MAIN_MEMMODE = 40;
inline constexpr int MAIN_CURSOR1TRACE = 42;
inline constexpr int MAIN_CURSOR2TRACE = 43;
inline constexpr int MAIN_CURSOR3TRACE = 44;
inline constexpr int MAIN_MEMOFFSET = 45;
inline constexpr int MAIN_REMOTE = 46;

// The peak table adds its row, counted from 0, to both bases. Ten rows is the limit: PEAKS_FREQ1 +
// 10 is 13, which is already PEAKS_LEVEL1.
inline constexpr int PEAKS_FREQ1 = 3;    // .. PEAKS_FREQ10 = 12
inline constexpr int PEAKS_LEVEL1 = 13;  // .. PEAKS_LEVEL10 = 22

inline constexpr int MAINMENU_OPTIONS_MEMOFF = 56;
inline constexpr int MAINMENU_OPTIONS_MEMREF = 57;
inline constexpr int MAINMENU_OPTIONS_MEMSPANREF = 58;
inline constexpr int MAINMENU_OPTIONS_MEMMAX = 59;
inline constexpr int MAINMENU_OPTIONS_REMOTE = 61;

// Item numbers, not widths: the 50 MHz item is 9. From zero span to 1000 MHz they rise by one per
// item.
inline constexpr int SPANMENU_SPAN = 2;
inline constexpr int SPANMENU_ZERO = 3;
inline constexpr int SPANMENU_1MHZ = 4;
inline constexpr int SPANMENU_2MHZ = 5;
inline constexpr int SPANMENU_5MHZ = 6;
inline constexpr int SPANMENU_10MHZ = 7;
inline constexpr int SPANMENU_20MHZ = 8;
inline constexpr int SPANMENU_50MHZ = 9;
inline constexpr int SPANMENU_100MHZ = 10;
inline constexpr int SPANMENU_200MHZ = 11;
inline constexpr int SPANMENU_500MHZ = 12;
inline constexpr int SPANMENU_1000MHZ = 13;
