# SPDX-License-Identifier: MIT
# Each help picture, images/NAME.png, as tarvel-help-picture draws it: its
# cells row by row, or a whole deal. Read by the help file's build and the
# browser's site alike.
set(picture_board --deal 1)                  # the game's first deal for seed 1
set(picture_fit-after "2.3 - 0.8 _ 2.4*")   # five of hearts after the four
set(picture_fit-ace "1.11 - 3.6 _ 0.0*")    # an ace after any queen
set(picture_fit-before "3.2 - 0.9 _ 0.8*")  # nine of clubs before the ten
