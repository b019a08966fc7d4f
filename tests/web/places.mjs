// SPDX-License-Identifier: MIT
// Where the game's elements stand, as more than one browser test file needs
// them: designed pixels unless said otherwise.

export const START = [293, 251];
export const END = [421, 251];
export const HOME_PAGE = [671, 20];
export const PLAY_AGAIN = [671, 52];
export const MAGENTA = [255, 0, 255]; // H P's face, shown after a game
export const FACE = [212, 208, 200]; // a standard button's face: the launcher
export const BLACK = [0, 0, 0]; // an enabled button's caption and focus dots, which a disabled one has not
export const LAUNCHER_ROW = 624; // the middle of the launcher's row

// The opaque and button elements of the title, in designed twips.
export const TITLE_ELEMENTS = [[1320, 1230, 8040, 3255], [3758, 3450, 1275, 645], [5678, 3450, 1275, 645]];
// H P and もう一回, in designed twips.
export const BUTTONS_AFTER_A_GAME = [[9570, 120, 1005, 375], [9570, 600, 1005, 375]];
