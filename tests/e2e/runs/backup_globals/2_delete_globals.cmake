# The player deletes the game-wide file by hand.
file(REMOVE "${DATA}/V7/globals.save")
