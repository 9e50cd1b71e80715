# A second freshwater tank, bought and saved before: the decorations can be sent there.
file(MAKE_DIRECTORY "${DATA}/V7")
file(WRITE "${DATA}/V7/tank_1_objects.save"
  "{\"filename\":\"res://Objects/Tank.prefab\",\"parent\":\"/root/Main\",\"path\":\"/root/Main/Tank\",\"pebbles\":\"Mossy Rocks\",\"lamp_color\":\"ffffffff\",\"lamp_energy\":1.0,\"lamp_rainbow\":false,\"water_type\":0,\"max_num_fishes\":60}\n")
