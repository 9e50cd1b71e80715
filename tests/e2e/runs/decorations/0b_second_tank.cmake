# A second freshwater tank, bought and saved before: the decorations can be sent there. The
# save is one without a manifest (as older games wrote them), so the tank file added here
# belongs to it.
file(REMOVE "${DATA}/V7/generation.manifest")
file(WRITE "${DATA}/V7/tank_1_objects.save"
  "{\"filename\":\"res://Objects/Tank.prefab\",\"parent\":\"/root/Main\",\"path\":\"/root/Main/Tank\",\"pebbles\":\"Mossy Rocks\",\"lamp_color\":\"ffffffff\",\"lamp_energy\":1.0,\"lamp_rainbow\":false,\"water_type\":0,\"max_num_fishes\":60}\n")
