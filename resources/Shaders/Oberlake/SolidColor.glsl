// The material's colour.

#ifdef VERTEX
void main() {
    gl_Position = clip_position(a_position);
}
#endif

#ifdef FRAGMENT
void main() {
    o_color = u_color;
}
#endif
