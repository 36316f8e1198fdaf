// Nothing planted.
#pragma once
