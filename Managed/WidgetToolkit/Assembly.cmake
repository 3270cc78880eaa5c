# The widget toolkit: compiled with the game's scripts into Assembly-CSharp.dll, whose Assembly.cmake
# takes this folder's sources. It is no assembly of its own.
