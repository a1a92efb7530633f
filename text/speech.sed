# The lines of `tessalum --text` with the signs of the mathematics in words,
# for a speech synthesizer, which by default drops a minus, the brackets and
# the bars of an absolute value, and reads X² as "X two":
#
#   tessalum --text | sed -u -E -f speech.sed | espeak-ng
#
# The text front-end itself keeps every character as the screen shows it, for
# braille displays and scripts; only what is spoken goes through here.

# A hyphen that joins words (Y-AXIS, CROSS-MULTIPLY) or the numbers of a
# name (a 3-4-5 triangle) stays a hyphen; every other one is a minus sign.
# The unit separator stands for the kept hyphens meanwhile.
:join
s/([[:alpha:]]{2})-([[:alpha:]])/\1\x1f\2/
t join
s/([[:alpha:]])-([[:alpha:]]{2})/\1\x1f\2/
t join
s/([[:digit:]])-([[:digit:]])/\1\x1f\2/
t join
s/-/ minus /g
s/\x1f/-/g

s/\|([^|]*)\|/ the absolute value of \1 end of absolute value /g
s/\(/ open bracket /g
s/\)/ close bracket /g
s/\// over /g
s/²/ squared /g
s/\^/ to the power /g
s/√/ the square root of /g
s/·/ times /g
s/≤/ less than or equal to /g
s/≥/ greater than or equal to /g
s/</ less than /g
s/>/ greater than /g
s/±/ plus or minus /g
s/π/ pi /g
# The Back key of the key hints is Backspace, not the arrow key it shows.
s/←/ Backspace /g
