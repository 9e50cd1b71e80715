// The game library is assembled from the folders beside this file.
