/* The browser build has no libstb: the bodies of the stb parts the engine and the game use are
   compiled here from Debian's headers. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
