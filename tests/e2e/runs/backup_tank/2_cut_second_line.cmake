# The tank file's second line is cut in half, as a crash in the middle of a write would.
file(STRINGS "${DATA}/V7/tank_0_objects.save" lines)
list(GET lines 0 first)
list(GET lines 1 second)
string(LENGTH "${second}" n)
math(EXPR half "${n} / 2")
string(SUBSTRING "${second}" 0 ${half} cut)
file(WRITE "${DATA}/V7/tank_0_objects.save" "${first}\n${cut}\n")
