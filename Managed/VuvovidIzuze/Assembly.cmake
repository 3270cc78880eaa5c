# The Steam client binding: script classes over the native Steam binding library, which is not part
# of this build (the player registers none of its entry points, so the binding is loaded and inert).
# It stands on the class libraries alone; the game's first-pass assembly references it.
vezer_managed_assembly(NAME VuvovidIzuze)
